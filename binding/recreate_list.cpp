/*
 * A last-in, first-out list threaded through the callers' own records, so linking and unlinking
 * allocate nothing.
 */
#include "binding/recreate_list.h"

#include <utility>

namespace binding {
namespace {

RecreateRecord* head = nullptr;

}  // namespace

void link_recreate_record(RecreateRecord& record) { record.next = std::exchange(head, &record); }

const RecreateRecord* unlink_recreate_record(const void* instance) {
  // Walks the pointers that lead to records, so taking out the head needs no special case.
  for (RecreateRecord** link = &head; *link != nullptr; link = &(*link)->next) {
    if ((*link)->instance == instance) {
      return std::exchange(*link, (*link)->next);
    }
  }
  return nullptr;
}

}  // namespace binding
