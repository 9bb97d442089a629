/*
 * Sends _enter_tree to instances of the loaded library and checks what reaches the engine. Load
 * supplies engine and library, and its journal records printed lines, calls, lookups and reports.
 * Taking a journal entry empties it, so each check covers only what happened since the previous
 * take.
 */
#include "tests/support.h"

namespace {

TEST(EnterTree, PrintsOneLineForEachEntry) {
  Load load;
  load.start();
  host::Object& first = load.create();
  host::Object& second = load.create();
  EXPECT_THAT(load.journal.output.take(), IsEmpty());

  for (host::Object* object : {&first, &first, &second}) {
    load.objects.enter_tree(*object);
    EXPECT_THAT(load.journal.output.take(), ElementsAre(working));
  }
}

TEST(EnterTree, AfterTheFirstMakesOnlyTheCallsThatItNeeds) {
  Load load;
  load.start();
  host::Object& object = load.create();
  load.objects.enter_tree(object);
  // Drops what the first entry did, so the list below describes the second entry alone.
  load.journal.calls.take();

  uint64_t result = 42;
  // Going through the virtuals map gives the test its own result slot; the 42 that survives shows
  // that the callback writes no result.
  object.virtuals.at("_enter_tree")(object.instance, nullptr, &result);
  EXPECT_EQ(result, 42U);
  EXPECT_THAT(load.journal.calls.take(),
              ElementsAre("string_new_with_latin1_chars", "Variant.from_string", "String.destroy",
                          "variant_new_copy", "variant_new_nil", "print", "variant_destroy",
                          "variant_destroy", "variant_destroy"));
  // Two lines, because the first entry's line was not taken earlier.
  EXPECT_THAT(load.journal.output.take(), ElementsAre(working, working));
}

TEST(EnterTree, ReportsAMissingPrintOnce) {
  Load load;
  load.settings.withheld = {"print"};
  load.start();
  host::Object& object = load.create();

  load.objects.enter_tree(object);
  EXPECT_THAT(
      load.journal.reports.take(),
      ElementsAre(AllOf(Says(bind_not_found), Field(&host::Report::function, "print_internal"),
                        Field(&host::Report::file, "binding/print.cpp"))));
  // A second report would stay in the journal and fail the check in Load's destructor.
  load.objects.enter_tree(object);
  EXPECT_THAT(load.journal.lookups.take(), Contains("print").Times(1));
}

}  // namespace
