#pragma once

#include <deque>
#include <map>
#include <string>

#include "binding/c_api.h"
#include "host/journal.h"

namespace host {

namespace capi = binding::capi;

struct ExtensionClass {
  const capi::Library* library;
  std::string parent;
  capi::ClassCreationRecord record;
};

// The library handles that the engine has given out, and the classes registered under them.
// Only the main thread changes them.
class Classes {
 public:
  explicit Classes(Journal& journal) : journal_(journal) {}

  capi::Library* new_handle();
  void free_handle(capi::Library* handle);
  // Whether the handle is live. Any other is a violation.
  bool check_handle(const void* handle);

  void add(const std::string& name, const ExtensionClass& added);
  // Whether this library may unregister the class. Reports why not.
  bool check_owner(const std::string& name, const capi::Library* library);
  void remove(const std::string& name) { classes_.erase(name); }

  // Null if there is no such class.
  const ExtensionClass* find(const std::string& name) const;

 private:
  Journal& journal_;
  std::deque<bool> handles_;  // A handle is the address of the flag that says whether it is live.
  std::map<std::string, ExtensionClass> classes_;
};

}  // namespace host
