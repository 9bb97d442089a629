#pragma once

#include <cstdint>

#include "binding/c_api.h"
#include "binding/property_description.h"

namespace binding {

// Property descriptions in the engine's memory. An empty list is one null pointer.
class PropertyList {
 public:
  PropertyList() = default;
  PropertyList(const PropertyList&) = delete;
  PropertyList& operator=(const PropertyList&) = delete;
  ~PropertyList() { clear(); }

  bool is_empty() const { return storage_ == nullptr; }

  // For a class that has properties; none does so far. Out of memory, answers false and leaves the
  // list as it was.
  [[nodiscard]] bool push_back(PropertyDescription description);

  void clear();

  // An array for the engine, which points into the list: leave the list alone until the engine
  // hands the array back for deallocate(). `count` may be null. Out of memory, answers null and a
  // count of 0.
  [[nodiscard]] capi::PropertyRecord* to_records(uint32_t* count);

 private:
  struct Element;
  struct Storage;

  Storage* storage_ = nullptr;
};

// Writes the length of an array of records, if the caller asked for it.
inline void write_count(uint32_t* count, uint32_t value) {
  if (count != nullptr) {
    *count = value;
  }
}

}  // namespace binding
