#pragma once

#include "binding/c_api.h"

namespace binding {

// The engine comes up in levels from 0. The editor's classes exist at the last one only.
enum ModuleInitializationLevel : capi::Level {
  MODULE_INITIALIZATION_LEVEL_EDITOR = 3,
  MODULE_INITIALIZATION_LEVEL_MAX = 4,
};

// The level that the engine last initialized or deinitialized.
inline constinit ModuleInitializationLevel current_level{};

}  // namespace binding
