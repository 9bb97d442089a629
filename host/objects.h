#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "binding/c_api.h"
#include "host/classes.h"
#include "host/journal.h"
#include "host/values.h"

namespace host {

struct Notification {
  int64_t what;
  bool reversed;

  bool operator==(const Notification&) const = default;
};

struct Binding {
  void* token = nullptr;
  void* binding = nullptr;
  const capi::BindingCallbacks* callbacks = nullptr;
};

// An engine object. One thread uses it at a time.
struct Object {
  std::string native_class;
  std::string extension_class{};  // Stays through a reload, while `instance` is null.
  void* instance = nullptr;
  Binding binding{};
  std::map<std::string, capi::VirtualCall> virtuals{};
  std::vector<Notification> notifications{};

  capi::Object* handle() { return reinterpret_cast<capi::Object*>(this); }
};

// The engine's objects, and the calls that it makes on their instances.
class Objects {
 public:
  Objects(Journal& journal, Values& values, Classes& classes)
      : journal_(journal), values_(values), classes_(classes) {}

  // What the editor does.

  // Null if the class is unknown or its library fails.
  Object* instantiate(const std::string& extension_class);
  void enter_tree(Object& object);
  std::vector<std::string> property_names(Object& object);
  void free(Object& object);
  void free_all();

  // The two halves of a hot reload.
  void free_instances(const std::string& extension_class);
  void recreate_instances();

  // What the library asks for.

  Object& construct(const std::string& native_class);
  // A handle that is null or freed is a violation, and answers null.
  Object* resolve(capi::Object* handle);
  void notify(Object& object, Notification notification);

  std::vector<std::string> leaks() const;

 private:
  // Null while the object has no instance.
  const capi::ClassCreationRecord* callbacks_of(const Object& object) const;
  void free_instance(Object& object);

  Journal& journal_;
  Values& values_;
  Classes& classes_;
  mutable std::mutex mutex_;  // Never held during a call into the library.
  std::list<Object> objects_;
};

}  // namespace host
