#pragma once

#include "binding/engine.h"
#include "binding/string.h"

namespace binding {

// Owns one engine variant: nil, or a string.
class Variant {
 public:
  Variant() { engine.variant_new_nil(&value_); }
  Variant(const char* latin1) { engine.variant_from_string(&value_, String(latin1).c_value()); }
  Variant(const Variant& other) { engine.variant_new_copy(&value_, &other.value_); }
  Variant& operator=(const Variant&) = delete;
  ~Variant() { engine.variant_destroy(&value_); }

  capi::Variant* c_value() { return &value_; }

  static capi::Arguments c_arguments(const Variant* const* arguments) {
    return reinterpret_cast<capi::Arguments>(arguments);
  }

 private:
  capi::Variant value_;  // Every constructor has the engine fill it.
};

static_assert(sizeof(Variant) == sizeof(capi::Variant), "c_arguments() takes one for the other");

}  // namespace binding
