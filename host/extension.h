#pragma once

#include <filesystem>
#include <optional>

#include "binding/c_api.h"
#include "host/engine.h"
#include "host/shared_object.h"

namespace host {

// An extension library, from its loading to its unloading, under one library handle.
class Extension {
 public:
  Extension(Engine& engine, std::filesystem::path path);
  Extension(const Extension&) = delete;
  Extension& operator=(const Extension&) = delete;
  ~Extension();

  // Opens the library and calls its entry function; closes it again if that answers false.
  // Throws std::runtime_error if the file is no library or has no entry function.
  [[nodiscard]] bool open();
  // Takes all four levels down and closes the library, if it is open.
  void close();
  // The hot reload: live objects get new instances. False if the new start-up is refused.
  [[nodiscard]] bool reload();

  // Brings up the levels from this one to the editor's.
  void initialize_from(capi::Level first) const;
  void initialize(capi::Level level) const { record.initialize(record.user_data, level); }
  void deinitialize(capi::Level level) const { record.deinitialize(record.user_data, level); }

  capi::Library* handle() const { return handle_; }

  capi::InitializationRecord record{};

 private:
  Engine& engine_;
  std::filesystem::path path_;
  capi::Library* handle_;
  std::optional<SharedObject> library_;
};

}  // namespace host
