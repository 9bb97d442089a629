/*
 * Attaches an instance to its engine object and, if attach() answers true, sends the object its
 * first notification through a method looked up once.
 */
#include "binding/object.h"

#include "binding/engine.h"
#include "binding/error.h"

namespace binding {

void Object::post_initialize() {
  constexpr int64_t post_initialize_notification = 0;
  if (attach()) {
    notification(post_initialize_notification, /*reversed=*/false);
  }
}

void Object::notification(int64_t what, capi::Bool reversed) {
  constexpr capi::Compatibility compatibility = 4023243586;
  static const capi::Method* const method = report_if_missing(engine.classdb_get_method_bind(
      StringName("Object").c_value(), StringName("notification").c_value(), compatibility));
  if (method == nullptr) {
    return;
  }
  // The engine reads each argument through its address, so both must stay alive during the call.
  const void* arguments[] = {&what, &reversed};
  engine.object_method_bind_ptrcall(method, engine_object(), arguments, nullptr);
}

}  // namespace binding
