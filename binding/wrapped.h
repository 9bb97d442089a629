#pragma once

#include "binding/c_api.h"
#include "binding/property_list.h"
#include "binding/string_name.h"

namespace binding {

// The library's side of an engine object. The engine object owns the instance, not the reverse.
class Wrapped {
 public:
  // Null for a plain wrapper of an engine class.
  virtual const StringName* get_extension_class_name() const { return nullptr; }
  virtual const capi::BindingCallbacks* get_binding_callbacks() const = 0;
  virtual ~Wrapped() = default;

  Wrapped(const Wrapped&) = delete;
  Wrapped& operator=(const Wrapped&) = delete;

  // Null if the engine refused to construct one. Such an instance can only be destroyed.
  capi::Object* engine_object() const { return engine_object_; }

  // Keeps the descriptions alive while the engine reads the instance's property list.
  PropertyList& owned_properties() { return owned_properties_; }

 protected:
  // Adopts the object that the pending re-create list holds for this instance, or else has the
  // engine construct one of the given class.
  explicit Wrapped(const StringName& engine_class);

  // Ties the engine object to this instance, and answers whether it is of an extension class.
  bool attach();

 private:
  PropertyList owned_properties_;
  capi::Object* engine_object_ = nullptr;
};

}  // namespace binding
