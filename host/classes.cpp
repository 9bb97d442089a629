/*
 * Tracks library handles and the classes registered under them, and turns misuse into journal
 * entries. A stale handle, or a class that outlives its library, is a violation; a duplicate or
 * foreign class is an error report. Freed flags stay in the deque as false, so no address is given
 * out twice.
 */
#include "host/classes.h"

#include <algorithm>

namespace host {

capi::Library* Classes::new_handle() {
  // Growing a deque at its end leaves the elements where they are, so earlier handles stay valid.
  return reinterpret_cast<capi::Library*>(&handles_.emplace_back(true));
}

void Classes::free_handle(capi::Library* handle) {
  for (const auto& [name, registered] : classes_) {
    if (registered.library == handle) {
      journal_.violations.add("class " + name + " outlives its library");
    }
  }
  std::erase_if(classes_, [&](const auto& entry) { return entry.second.library == handle; });
  *reinterpret_cast<bool*>(handle) = false;
}

bool Classes::check_handle(const void* handle) {
  // Compares addresses without dereferencing `handle`, so even a pointer that was never a handle
  // can be checked.
  const bool is_live = std::any_of(handles_.begin(), handles_.end(),
                                   [&](const bool& live) { return &live == handle && live; });
  if (!is_live) {
    journal_.violations.add("use of a stale library handle");
  }
  return is_live;
}

void Classes::add(const std::string& name, const ExtensionClass& added) {
  // On a duplicate, emplace() changes nothing and the first registration stands.
  if (check_handle(added.library) && !classes_.emplace(name, added).second) {
    journal_.reports.add({"Class " + name + " is registered already."});
  }
}

bool Classes::check_owner(const std::string& name, const capi::Library* library) {
  if (!check_handle(library)) {
    return false;
  }
  const ExtensionClass* found = find(name);
  if (found == nullptr || found->library != library) {
    journal_.reports.add({"Class " + name + " is not registered by this library."});
    return false;
  }
  return true;
}

const ExtensionClass* Classes::find(const std::string& name) const {
  const auto found = classes_.find(name);
  return found != classes_.end() ? &found->second : nullptr;
}

}  // namespace host
