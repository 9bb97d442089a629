/*
 * Pairs a C++ instance with its engine object in two steps: construction obtains the object, and
 * attach() makes it known to the engine as this instance's.
 */
#include "binding/wrapped.h"

#include "binding/engine.h"
#include "binding/recreate_list.h"

namespace binding {

Wrapped::Wrapped(const StringName& engine_class) {
  // Matches only if this base subobject starts exactly where the instance's block does.
  const RecreateRecord* pending = unlink_recreate_record(this);
  engine_object_ = pending != nullptr ? pending->object
                                      : engine.classdb_construct_object(engine_class.c_value());
}

bool Wrapped::attach() {
  // The getters are virtual, so attach() cannot run in this constructor, before the derived
  // overrides are in place.
  const StringName* extension_class = get_extension_class_name();
  if (extension_class != nullptr) {
    engine.object_set_instance(engine_object_, extension_class->c_value(), this);
  }
  engine.object_set_instance_binding(engine_object_, engine.library, this, get_binding_callbacks());
  return extension_class != nullptr;
}

}  // namespace binding
