#pragma once

#include "binding/c_api.h"
#include "binding/level.h"
#include "binding/string_name.h"

namespace binding {

struct ClassRegistration {
  // These two are kept by address, and must last as long as the library.
  const StringName& name;
  const capi::BindingCallbacks& binding_callbacks;

  const StringName& parent_name;
  // The class's flags and callbacks. ClassDB fills in `get_virtual` and `class_user_data`.
  capi::ClassCreationRecord creation;
  // Runs on every registration, after the engine has the class, and finds nothing bound.
  void (*bind_members)();
};

// The library's own account of its classes. It changes only while a level comes up or goes down.
class ClassDB {
 public:
  // Registers the class here and with the engine, until the current level goes down.
  static void register_class(const ClassRegistration& registration);

  // Reports an error and binds nothing if the class is unknown or has bound that name already.
  static void bind_virtual_method(const StringName& class_name, const StringName& name,
                                  capi::VirtualCall call);

  // Unregisters the classes of that level, the last registered first.
  static void unregister_classes(ModuleInitializationLevel level);
};

}  // namespace binding
