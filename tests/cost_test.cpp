/*
 * Checks that after one instance has been used, later uses make the library neither call operator
 * new nor look up functions. The replaced operator new counts the calls whose return address lies
 * in the library. The test clears that count and the lookups after the first use, then goes
 * through creation, property callbacks and a reload.
 */
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "tests/support.h"

namespace {

int library_allocations = 0;

bool is_in_library(const void* code) {
  Dl_info info;
  return dladdr(code, &info) != 0 && std::strcmp(info.dli_fname, LIBRARY_PATH) == 0;
}

TEST(Cost, LaterUsesNeitherTouchTheCppHeapNorLookAnythingUp) {
  Load load;
  load.start();
  ASSERT_GT(library_allocations, 0) << "registration allocates, so the counter must have seen it";
  load.use_an_instance();
  load.journal.lookups.take();
  library_allocations = 0;

  load.use_an_instance();
  void* instance = load.create().instance;
  host::HeldName name(load.values, "name");
  host::HeldVariant value(load.values, "value");
  load.callbacks().set(instance, name.get(), value.get());
  load.callbacks().get(instance, name.get(), value.get());
  load.callbacks().property_can_revert(instance, name.get());
  load.callbacks().property_get_revert(instance, name.get(), value.get());
  load.objects.free_instances(plugin_class);
  load.objects.recreate_instances();

  EXPECT_EQ(library_allocations, 0);
  EXPECT_THAT(load.journal.lookups.take(), IsEmpty());
  // One line from each use_an_instance() call, since the first was not taken earlier.
  EXPECT_THAT(load.journal.output.take(), ElementsAre(working, working));
}

}  // namespace

// Not inlined, so that return address 0 lies in the code that asked for the memory.
[[gnu::noinline]] void* operator new(size_t size) {
  if (is_in_library(__builtin_return_address(0))) {
    ++library_allocations;
  }
  if (void* block = std::malloc(size)) {
    return block;
  }
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, size_t /*size*/) noexcept { std::free(block); }
