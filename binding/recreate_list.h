// After a hot reload, an instance must adopt an engine object that exists already. The pending
// re-create list carries that object to Wrapped's constructor, past the constructors in between.
//
// The list has no lock: the engine reloads on its main thread.
#pragma once

#include "binding/c_api.h"

namespace binding {

struct RecreateRecord {
  const void* instance;  // The block in which the instance is about to be constructed.
  capi::Object* object;
  RecreateRecord* next = nullptr;
};

// Makes the record the head of the list. It must stay alive until it has been unlinked.
void link_recreate_record(RecreateRecord& record);

// Takes out the most recent record for this instance. Null if there is none.
const RecreateRecord* unlink_recreate_record(const void* instance);

}  // namespace binding
