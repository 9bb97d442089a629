/*
 * Collects property descriptions in a linked list and turns them into an array of records for the
 * engine. The records point into the list's elements, so the list must stay unchanged until the
 * engine is done with them.
 */
#include "binding/property_list.h"

#include <new>
#include <utility>

#include "binding/memory.h"

namespace binding {

struct PropertyList::Element {
  PropertyDescription description;
  Element* next = nullptr;
};

struct PropertyList::Storage {
  Element* first = nullptr;
  // Starts at `first` and then moves to the last element's `next`, so appending needs no walk and
  // no special case for the first element.
  Element** end = &first;  // The link that the next element goes into.
  uint32_t count = 0;
};

bool PropertyList::push_back(PropertyDescription description) {
  void* element_block = allocate(sizeof(Element));
  if (element_block == nullptr) {
    return false;
  }
  // Both blocks are secured before anything is linked, so a failure leaves the list as it was.
  if (is_empty()) {
    void* storage_block = allocate(sizeof(Storage));
    if (storage_block == nullptr) {
      deallocate(element_block);
      return false;
    }
    storage_ = new (storage_block) Storage;
  }
  auto* element = new (element_block) Element{std::move(description)};
  *storage_->end = element;
  storage_->end = &element->next;
  ++storage_->count;
  return true;
}

void PropertyList::clear() {
  if (is_empty()) {
    return;
  }
  while (Element* front = storage_->first) {
    // Unlinks the element first, since `next` is gone once it is destroyed.
    storage_->first = front->next;
    destroy(front);
  }
  destroy(std::exchange(storage_, nullptr));
}

capi::PropertyRecord* PropertyList::to_records(uint32_t* count) {
  const uint32_t size = is_empty() ? 0 : storage_->count;
  write_count(count, size);
  auto* records = static_cast<capi::PropertyRecord*>(allocate(size * sizeof(capi::PropertyRecord)));
  if (records == nullptr) {
    // The engine reads `count` records even from a null array, so the count has to go back to 0.
    write_count(count, 0);
    return nullptr;
  }
  Element* element = is_empty() ? nullptr : storage_->first;
  for (uint32_t i = 0; i < size; ++i, element = element->next) {
    records[i] = element->description.view();
  }
  return records;
}

}  // namespace binding
