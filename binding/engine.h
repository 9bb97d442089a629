#pragma once

#include "binding/c_api.h"

namespace binding {

// Everything through which the layer calls the engine. Start-up fills it; after that it is only
// read.
struct EngineApi : capi::Interface {
  capi::Library* library;

  capi::Constructor string_copy;
  capi::Constructor string_from_name;
  capi::Destructor string_destroy;
  capi::Evaluator string_add;
  capi::BuiltinMethod string_num_int64;
  capi::Constructor name_copy;
  capi::Constructor name_from_string;
  capi::Destructor name_destroy;
  capi::VariantConstructor variant_from_string;
};

// It has no destructor, so statics can still release their values while the library unloads.
inline constinit EngineApi engine{};

}  // namespace binding
