/*
 * Reloads the library while engine objects are alive and checks that they get new instances. One
 * helper does the round, and the tests differ in whether the library's statics survive it. That
 * shows in the lookups: a library that left memory must fetch its functions again, one that stayed
 * must not.
 */
#include "tests/support.h"

namespace {

using testing::Pair;
using testing::UnorderedElementsAre;

// Reloads around two live instances, and answers what the library looked up to start again.
std::vector<std::string> reload_with_instances(Load& load) {
  host::Object& used = load.create();
  // This one has not entered the tree before the reload, so both histories are covered.
  host::Object& unused = load.create();
  load.objects.enter_tree(used);
  EXPECT_THAT(load.journal.output.take(), ElementsAre(working));
  load.journal.calls.take();
  load.journal.lookups.take();

  EXPECT_TRUE(load.extension->reload());
  std::vector<std::string> lookups = load.journal.lookups.take();
  EXPECT_THAT(load.journal.output.take(), IsEmpty());
  // Re-creation must attach to the existing engine objects, not construct new ones.
  EXPECT_THAT(load.journal.calls.take(), Not(Contains("classdb_construct_object")));
  EXPECT_THAT(load.heap.blocks(),
              UnorderedElementsAre(Pair(used.instance, 24), Pair(unused.instance, 24)));

  for (host::Object* object : {&used, &unused}) {
    const host::Notification post_initialize{0, false};
    // One notification dates from the creation and one from the re-creation.
    EXPECT_THAT(object->notifications, ElementsAre(post_initialize, post_initialize));
    EXPECT_EQ(object->binding.binding, object->instance);
    load.objects.enter_tree(*object);
    EXPECT_THAT(load.journal.output.take(), ElementsAre(working));
  }
  // Leaves the heap empty for the next round's block check.
  load.objects.free_all();
  return lookups;
}

TEST(Reload, KeepsTheObjectsWhenTheLibraryLeavesMemory) {
  Load load;
  load.start();
  for (int round = 0; round < 3; ++round) {
    EXPECT_THAT(reload_with_instances(load), Contains("mem_alloc"));
  }
}

TEST(Reload, KeepsTheObjectsWhenTheLibraryStaysInMemory) {
  Load load;
  // A second hold on the library keeps it loaded through the reload. Declared after load, it is
  // let go first, before Load's destructor checks that the library has left memory.
  const host::SharedObject keep_in_memory(LIBRARY_PATH);
  load.start();
  for (int round = 0; round < 3; ++round) {
    EXPECT_THAT(reload_with_instances(load), IsEmpty());
  }
}

TEST(Reload, AFreshLoadOfALibraryStillInMemoryTakesTheNewHandle) {
  Load load;
  const host::SharedObject keep_in_memory(LIBRARY_PATH);
  load.start();
  const capi::Library* first_handle = load.extension->handle();

  // Replaces the extension with a new one, while the library's statics still date from the first.
  load.extension.emplace(load, LIBRARY_PATH);
  // With equal handles the token check below would prove nothing.
  ASSERT_NE(load.extension->handle(), first_handle);
  load.start();
  host::Object& object = load.create();
  EXPECT_EQ(object.binding.token, load.extension->handle());
  load.objects.enter_tree(object);
  EXPECT_THAT(load.journal.output.take(), ElementsAre(working));
}

}  // namespace
