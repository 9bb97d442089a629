#pragma once

#include "binding/c_api.h"
#include "binding/level.h"

namespace binding {

using LevelCallback = void (*)(ModuleInitializationLevel);

// The layer keeps this until the library is unloaded, since the engine holds on to its address.
struct StartupData {
  ModuleInitializationLevel minimum_level{};
  LevelCallback initializer = nullptr;
  LevelCallback terminator = nullptr;
};

// A local of the entry function, through which the extension states its settings and starts.
class Startup {
 public:
  Startup(capi::Lookup lookup, capi::Library* library, capi::InitializationRecord* record);

  // Required. Called for every level that comes up, which may include those below the minimum.
  void set_initializer(LevelCallback initializer) { data_.initializer = initializer; }
  // Called for every level that goes down, before the classes of that level are unregistered.
  void set_terminator(LevelCallback terminator) { data_.terminator = terminator; }
  void set_minimum_level(ModuleInitializationLevel level) { data_.minimum_level = level; }

  // Fills the record, or reports why this engine won't do and leaves the record untouched.
  [[nodiscard]] bool init() const;

 private:
  capi::Lookup lookup_;
  capi::Library* library_;
  capi::InitializationRecord* record_;
  StartupData& data_;
};

}  // namespace binding
