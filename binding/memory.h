#pragma once

#include <cstddef>

#include "binding/engine.h"
#include "binding/error.h"

namespace binding {

// A block from the engine's allocator. On failure, reports that and answers null.
[[nodiscard]] inline void* allocate(size_t size) {
  void* mem = engine.mem_alloc(size);
  if (mem == nullptr) {
    report_error("Parameter \"mem\" is null.");
  }
  return mem;
}

inline void deallocate(const void* block) { engine.mem_free(const_cast<void*>(block)); }

// `delete`, for an object that was constructed in a block from allocate().
template <typename T>
void destroy(T* object) {
  object->~T();
  deallocate(object);
}

}  // namespace binding
