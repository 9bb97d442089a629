#include "host/shared_object.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace host {
namespace {

// The path is made absolute, or dlopen would search the system's folders for a bare file name.
// The real engine adds RTLD_DEEPBIND, which the sanitizers refuse.
void* open(const std::filesystem::path& path, int more_flags = 0) {
  return dlopen(std::filesystem::absolute(path).c_str(), RTLD_NOW | more_flags);
}

}  // namespace

SharedObject::SharedObject(const std::filesystem::path& path) : handle_(open(path)) {
  if (handle_ == nullptr) {
    throw std::runtime_error(std::string("cannot load ") + dlerror());
  }
}

SharedObject::~SharedObject() { dlclose(handle_); }

void* SharedObject::symbol(const char* name) const { return dlsym(handle_, name); }

bool SharedObject::is_in_memory(const std::filesystem::path& path) {
  void* handle = open(path, RTLD_NOLOAD);
  if (handle != nullptr) {
    dlclose(handle);
  }
  return handle != nullptr;
}

}  // namespace host
