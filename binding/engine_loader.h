#pragma once

#include "binding/c_api.h"

namespace binding {

// Checks the engine's version and looks up the functions of `engine`. At the first obstacle it
// reports the cause and answers false.
[[nodiscard]] bool load_engine(capi::Lookup lookup);

}  // namespace binding
