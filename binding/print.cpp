/*
 * Prints Variants through the engine's `print`, which is looked up on the first call and kept for
 * later ones.
 */
#include "binding/print.h"

#include "binding/engine.h"
#include "binding/error.h"
#include "binding/string_name.h"

namespace binding {

void print_internal(const Variant* const* arguments, int count) {
  constexpr capi::Compatibility compatibility = 2648703342;
  static const capi::UtilityFunction engine_print = report_if_missing(
      engine.variant_get_ptr_utility_function(StringName("print").c_value(), compatibility));
  if (engine_print == nullptr) {
    return;
  }
  // Receives the result, which is dropped on return.
  Variant result;
  engine_print(result.c_value(), Variant::c_arguments(arguments), count);
}

}  // namespace binding
