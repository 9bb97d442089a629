#pragma once

#include <filesystem>

namespace host {

// Holds a library open.
class SharedObject {
 public:
  // Throws std::runtime_error if the file cannot be loaded.
  explicit SharedObject(const std::filesystem::path& path);
  SharedObject(const SharedObject&) = delete;
  SharedObject& operator=(const SharedObject&) = delete;
  ~SharedObject();

  // Null if the library does not export it.
  void* symbol(const char* name) const;

  static bool is_in_memory(const std::filesystem::path& path);

 private:
  void* handle_;
};

}  // namespace host
