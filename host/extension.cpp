/*
 * Takes a library through loading, entry call, levels and unloading, as the engine would. open()
 * fills `record`, whose callbacks lie in the loaded library, so levels can only be changed while
 * it is open. One handle serves every opening, reloads included.
 */
#include "host/extension.h"

#include <stdexcept>
#include <utility>

#include "host/interface.h"

namespace host {
namespace {

constexpr capi::Level editor_level = 3;
constexpr const char* entry_symbol = "my_library_init";

}  // namespace

Extension::Extension(Engine& engine, std::filesystem::path path)
    : engine_(engine), path_(std::move(path)), handle_(engine.classes.new_handle()) {}

Extension::~Extension() {
  // Comes first, so that the library unregisters its classes while its handle is still live.
  close();
  engine_.classes.free_handle(handle_);
}

bool Extension::open() {
  auto* entry = reinterpret_cast<capi::Entry*>(library_.emplace(path_).symbol(entry_symbol));
  if (entry == nullptr) {
    library_.reset();
    throw std::runtime_error(path_.string() + " does not export " + entry_symbol);
  }
  if (entry(entry_argument(), handle_, &record) == 0) {
    library_.reset();
  }
  return library_.has_value();
}

void Extension::close() {
  if (library_) {
    // Visits 3, 2, 1 and 0, whether or not each level was brought up.
    for (capi::Level level = editor_level; level >= 0; --level) {
      deinitialize(level);
    }
    library_.reset();
  }
}

bool Extension::reload() {
  close();
  if (!open()) {
    return false;
  }
  initialize_from(record.minimum_level);
  // Waits for the levels, since their initializers are the library's chance to register its
  // classes again.
  engine_.objects.recreate_instances();
  return true;
}

void Extension::initialize_from(capi::Level first) const {
  for (capi::Level level = first; level <= editor_level; ++level) {
    initialize(level);
  }
}

}  // namespace host
