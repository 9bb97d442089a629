#pragma once

#include "binding/c_api.h"
#include "binding/editor_plugin.h"
#include "binding/string_name.h"

namespace binding {

// An editor plug-in that says so each time it enters the scene tree.
// Only the engine makes and frees instances, through the callbacks that the registration gives it.
class MyEditorPluginBase : public EditorPlugin {
 public:
  static const StringName& class_name();

  // Runs once per load, at the first registration.
  static void bind_methods();

  const StringName* get_extension_class_name() const override;
  const capi::BindingCallbacks* get_binding_callbacks() const override;

  void _enter_tree() override;
};

// Makes MyEditorPluginBase known to the engine, until the current level goes down.
void register_extension_class(bool is_virtual, bool is_exposed);

}  // namespace binding
