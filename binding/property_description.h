#pragma once

#include <cstdint>

#include "binding/c_api.h"
#include "binding/string.h"
#include "binding/string_name.h"

namespace binding {

// A capi::PropertyRecord that owns its values.
struct PropertyDescription {
  uint32_t type = 0;
  StringName name;
  StringName class_name;
  uint32_t hint = 0;
  String hint_string;
  uint32_t usage = 0;

  // Copies the record, except that a resource property takes its class name from its hint string.
  static PropertyDescription read_from(const capi::PropertyRecord& record);

  // Assigns over the values that the record points to; its pointers stay as they are.
  void write_to(capi::PropertyRecord& record) const;

  // A record that points into this description, and must not outlive it.
  capi::PropertyRecord view();
};

}  // namespace binding
