/*
 * Follows an instance from creation to release through the callbacks that the library registered.
 * Creation allocates a block, constructs the engine object, ties the two together and sends a
 * notification. The tests check that order from the journal, then make single steps fail and check
 * that nothing is left half built. Load's destructor adds the final check for leaks and untaken
 * reports.
 */
#include "tests/support.h"

namespace {

using testing::Pair;

TEST(Instance, IsOneBlockTiedToANewEditorPlugin) {
  Load load;
  load.start();
  // The callback returns the engine object's handle, not the instance, so resolve is needed to
  // reach the host's record of it.
  host::Object& object = required(load.objects.resolve(load.callbacks().create_instance(nullptr)));

  EXPECT_THAT(load.heap.blocks(), ElementsAre(Pair(object.instance, 24)));
  EXPECT_EQ(object.native_class, "EditorPlugin");
  EXPECT_EQ(object.extension_class, plugin_class);
  EXPECT_EQ(object.binding.token, load.extension->handle());
  // The binding is the instance block itself, so there is no second allocation to free.
  EXPECT_EQ(object.binding.binding, object.instance);
  EXPECT_THAT(object.notifications, ElementsAre(host::Notification{0, false}));

  load.objects.free(object);
  EXPECT_THAT(load.heap.blocks(), IsEmpty());
}

TEST(Instance, AfterTheFirstMakesOnlyTheCallsThatItNeeds) {
  Load load;
  load.start();
  load.create();
  // The first creation may do one-time work, so its calls are dropped before the second is
  // measured.
  load.journal.calls.take();

  host::Object& object = load.create();
  EXPECT_THAT(load.journal.calls.take(),
              ElementsAre("mem_alloc", "string_name_new_with_latin1_chars",
                          "classdb_construct_object", "StringName.destroy", "object_set_instance",
                          "object_set_instance_binding", "object_method_bind_ptrcall"));
  load.objects.free(object);
  EXPECT_THAT(load.journal.calls.take(), ElementsAre("mem_free"));
}

TEST(Instance, IdleCallbacksCallNothing) {
  Load load;
  load.start();
  host::Object& object = load.create();
  const capi::BindingCallbacks& binding = required(object.binding.callbacks);
  load.journal.calls.take();

  EXPECT_EQ(binding.create(nullptr, object.handle()), nullptr);
  // The answer is 1 whether the last argument is 0 or 1.
  EXPECT_EQ(binding.reference(nullptr, object.instance, 0), 1);
  EXPECT_EQ(binding.reference(nullptr, object.instance, 1), 1);
  binding.free(nullptr, object.handle(), object.instance);
  // Both callbacks must accept a null instance without reaching the engine.
  load.callbacks().free_instance(nullptr, nullptr);
  load.callbacks().notification(nullptr, 0, 0);
  load.callbacks().notification(object.instance, 10, 1);  // Entering the tree: no line from here.
  EXPECT_THAT(load.journal.calls.take(), IsEmpty());
}

TEST(Instance, IsNotCreatedWhenAGameRefusesTheEngineObject) {
  Load load;
  load.settings.is_game = true;
  load.start();

  EXPECT_EQ(load.callbacks().create_instance(nullptr), nullptr);
  EXPECT_THAT(load.journal.reports.take(),
              ElementsAre(Says("Cannot construct EditorPlugin here.")));
  // The block is allocated before the engine object is requested, so a refusal has to end with
  // mem_free.
  EXPECT_THAT(load.journal.calls.take(),
              ElementsAre("mem_alloc", "string_name_new_with_latin1_chars",
                          "classdb_construct_object", "StringName.destroy", "mem_free"));
}

TEST(Instance, WorksWithoutTheNotificationMethodAndReportsThatOnce) {
  Load load;
  load.settings.withheld = {"Object.notification"};
  load.start();
  host::Object& first = load.create();
  EXPECT_THAT(load.journal.reports.take(), ElementsAre(Says(bind_not_found)));

  host::Object& second = load.create();
  // Both creations together make one lookup: the failed result is remembered, which also keeps the
  // report from repeating.
  EXPECT_THAT(load.journal.lookups.take(), ElementsAre("Object.notification"));
  EXPECT_THAT(first.notifications, IsEmpty());
  load.objects.enter_tree(second);
  EXPECT_THAT(load.journal.output.take(), ElementsAre(working));
}

TEST(Instance, SurvivesEachAllocationFailingInTurn) {
  struct Outcome {
    // Reports expected over the whole run, in order.
    std::vector<testing::Matcher<host::Report>> reports;
    // Printed lines expected after the reload, one for each object that has a working instance.
    size_t lines;
  };
  const Outcome outcomes[] = {
      {{Says(out_of_memory)}, 1},                                       // Creation.
      {{Says(out_of_memory), Says(HasSubstr("mem_free"))}, 2},          // The property list.
      {{Says(out_of_memory), Says(HasSubstr("Cannot re-create"))}, 1},  // Re-creation.
      {{Says(out_of_memory)}, 1},                                       // Creation after a reload.
      {{}, 2},                                                          // There is no fifth.
  };
  int nth = 0;
  for (const Outcome& outcome : outcomes) {
    // The trace also advances the counter that selects the failing allocation, so removing it
    // would change the test.
    SCOPED_TRACE(++nth);
    Load load;
    // Counting starts before the library does, yet number 1 hits the creation, so starting
    // allocates nothing through the heap.
    load.heap.fail_allocation(nth);
    load.start();
    host::Object* early = load.objects.instantiate(plugin_class);
    if (early != nullptr) {
      EXPECT_THAT(load.objects.property_names(*early), IsEmpty());
    } else {
      // Load's instance block comes first, so when it fails no engine object may have been
      // constructed.
      EXPECT_THAT(load.objects.leaks(), IsEmpty()) << "no engine object without an instance";
    }
    ASSERT_TRUE(load.extension->reload());
    // The second object is created after the reload. With nth at 3 the early object loses its
    // instance and only the new one prints; with nth at 4 it is the other way round.
    for (host::Object* object : {early, load.objects.instantiate(plugin_class)}) {
      if (object != nullptr) {
        load.objects.enter_tree(*object);
      }
    }
    EXPECT_THAT(load.journal.reports.take(), testing::ElementsAreArray(outcome.reports));
    EXPECT_THAT(load.journal.output.take(), SizeIs(outcome.lines));
  }
}

}  // namespace
