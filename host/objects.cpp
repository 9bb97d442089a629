/*
 * Keeps the engine's objects in a list and calls the library's class callbacks on their instances.
 * An object's address is its handle: construct() makes the object, resolve() finds it again from
 * the handle, and free() removes it. Classes are looked up by name at each use. For a reload,
 * free_instances() must therefore run while the class can still be found, and recreate_instances()
 * once it can be found again.
 */
#include "host/objects.h"

namespace host {

// The library answers with the engine object's handle, not with its instance, and resolve()
// accepts it only if the object is in the list.
Object* Objects::instantiate(const std::string& extension_class) {
  const ExtensionClass* found = classes_.find(extension_class);
  if (found == nullptr) {
    journal_.reports.add({"Cannot instantiate " + extension_class + ": there is no such class."});
    return nullptr;
  }
  capi::Object* handle = found->record.create_instance(found->record.class_user_data);
  return handle != nullptr ? resolve(handle) : nullptr;
}

void Objects::enter_tree(Object& object) {
  const capi::ClassCreationRecord* callbacks = callbacks_of(object);
  if (callbacks == nullptr) {
    return;
  }
  // The answer is cached per object, a null one too, so the library is asked at most once until
  // free_instances() clears the map.
  const auto [entry, is_first_use] = object.virtuals.try_emplace("_enter_tree");
  auto& [name, call] = *entry;
  if (is_first_use) {
    call = callbacks->get_virtual(callbacks->class_user_data, HeldName(values_, name).get());
  }
  if (call != nullptr) {
    call(object.instance, nullptr, nullptr);
  }
}

std::vector<std::string> Objects::property_names(Object& object) {
  std::vector<std::string> names;
  const capi::ClassCreationRecord* callbacks = callbacks_of(object);
  if (callbacks == nullptr) {
    return names;
  }
  // Shows whether the library wrote the count at all. A count of 0 with a null array is valid.
  constexpr uint32_t uninitialized = 0xA5A5A5A5;
  uint32_t count = uninitialized;
  const capi::PropertyRecord* array = callbacks->get_property_list(object.instance, &count);
  if (count == uninitialized || (count > 0 && array == nullptr)) {
    journal_.violations.add("a property count that does not match its array");
  } else {
    for (uint32_t i = 0; i < count; ++i) {
      names.push_back(values_.text(array[i].name));
    }
  }
  callbacks->free_property_list(object.instance, array);
  return names;
}

// The callbacks run before the removal and without the lock: a call back into resolve() takes the
// same non-recursive mutex and needs the object still listed.
void Objects::free(Object& object) {
  free_instance(object);
  if (const Binding& bound = object.binding; bound.callbacks != nullptr) {
    bound.callbacks->free(bound.token, object.handle(), bound.binding);
  }
  const std::scoped_lock lock(mutex_);
  objects_.remove_if([&](const Object& candidate) { return &candidate == &object; });
}

void Objects::free_all() {
  while (!objects_.empty()) {
    free(objects_.back());
  }
}

void Objects::free_instances(const std::string& extension_class) {
  for (Object& object : objects_) {
    if (object.extension_class == extension_class) {
      free_instance(object);
      // Both hold pointers that came from the library, which a reload replaces. The class name
      // stays, so that recreate_instances() can find the class.
      object.binding = {};
      object.virtuals.clear();
    }
  }
}

void Objects::recreate_instances() {
  for (Object& object : objects_) {
    const ExtensionClass* found = classes_.find(object.extension_class);
    if (found == nullptr || object.instance != nullptr) {
      continue;
    }
    void* instance =
        found->record.recreate_instance(found->record.class_user_data, object.handle());
    // The instance was null before the call, so a non-null answer matches only if the instance was
    // attached to the object during the call.
    if (instance != object.instance) {
      journal_.violations.add("re-creation answered something other than the object's instance");
    } else if (instance == nullptr) {
      journal_.reports.add({"Cannot re-create an instance of " + object.extension_class + "."});
      object.extension_class.clear();
    }
  }
}

// A list keeps each object in place as others come and go, which handles rely on, being addresses.
Object& Objects::construct(const std::string& native_class) {
  const std::scoped_lock lock(mutex_);
  return objects_.emplace_back(Object{native_class});
}

Object* Objects::resolve(capi::Object* handle) {
  const std::scoped_lock lock(mutex_);
  for (Object& object : objects_) {
    if (object.handle() == handle) {
      return &object;
    }
  }
  journal_.violations.add("use of a null or freed object");
  return nullptr;
}

void Objects::notify(Object& object, Notification notification) {
  object.notifications.push_back(notification);
  if (const capi::ClassCreationRecord* callbacks = callbacks_of(object)) {
    callbacks->notification(object.instance, static_cast<int32_t>(notification.what),
                            notification.reversed);
  }
}

std::vector<std::string> Objects::leaks() const {
  const std::scoped_lock lock(mutex_);
  std::vector<std::string> leaks;
  for (const Object& object : objects_) {
    leaks.push_back(object.native_class + " object");
  }
  return leaks;
}

const capi::ClassCreationRecord* Objects::callbacks_of(const Object& object) const {
  const ExtensionClass* found = classes_.find(object.extension_class);
  return found != nullptr && object.instance != nullptr ? &found->record : nullptr;
}

void Objects::free_instance(Object& object) {
  if (const capi::ClassCreationRecord* callbacks = callbacks_of(object)) {
    callbacks->free_instance(callbacks->class_user_data, object.instance);
  }
  object.instance = nullptr;
}

}  // namespace host
