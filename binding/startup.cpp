#include "binding/startup.h"

#include <forward_list>

#include "binding/class_db.h"
#include "binding/engine.h"
#include "binding/engine_loader.h"
#include "binding/error.h"

namespace binding {
namespace {

std::forward_list<StartupData> startups;
bool engine_is_loaded = false;
int times_initialized[MODULE_INITIALIZATION_LEVEL_MAX];

// Makes the level the current one, unless there is no such level.
bool enter_level(capi::Level level, SourceLocation where = SourceLocation::current()) {
  if (level < 0 || level >= MODULE_INITIALIZATION_LEVEL_MAX) {
    report_error("The level must be at least 0 and below MODULE_INITIALIZATION_LEVEL_MAX.", where);
    return false;
  }
  current_level = static_cast<ModuleInitializationLevel>(level);
  return true;
}

void initialize_level(void* user_data, capi::Level level) {
  if (!enter_level(level)) {
    return;
  }
  static_cast<const StartupData*>(user_data)->initializer(current_level);
  ++times_initialized[level];
}

void deinitialize_level(void* user_data, capi::Level level) {
  if (!enter_level(level)) {
    return;
  }
  if (const LevelCallback terminator = static_cast<const StartupData*>(user_data)->terminator) {
    terminator(current_level);
  }
  // The engine also takes down levels that it never brought up.
  if (times_initialized[level] > 0 && --times_initialized[level] == 0) {
    ClassDB::unregister_classes(current_level);
  }
}

}  // namespace

Startup::Startup(capi::Lookup lookup, capi::Library* library, capi::InitializationRecord* record)
    : lookup_(lookup), library_(library), record_(record), data_(startups.emplace_front()) {}

bool Startup::init() const {
  if (!engine_is_loaded && !load_engine(lookup_)) {
    return false;
  }
  engine_is_loaded = true;

  // If the library stayed in memory since an earlier start-up, the functions that it found are
  // still good, but the engine may have freed the handle.
  engine.library = library_;

  record_->minimum_level = data_.minimum_level;
  record_->user_data = &data_;
  record_->initialize = initialize_level;
  record_->deinitialize = deinitialize_level;
  return true;
}

}  // namespace binding
