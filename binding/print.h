#pragma once

#include "binding/variant.h"

namespace binding {

// Writes the arguments as one line of the engine's output. If the engine has no `print`, the first
// call reports that and no call prints.
void print_internal(const Variant* const* arguments, int count);

inline void print(const Variant& value) {
  const Variant arguments[] = {value};
  const Variant* pointers[] = {&arguments[0]};
  print_internal(pointers, 1);
}

}  // namespace binding
