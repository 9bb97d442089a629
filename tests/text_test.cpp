/*
 * Checks the text form of instances through the calls recorded in the journal, including the
 * null-instance case.
 */
#include "tests/support.h"

namespace {

TEST(TextForm, IsTheSameForEveryInstanceAndIsMovedIntoPlace) {
  Load load;
  load.start();
  host::Object& first = load.create();
  host::Object& second = load.create();
  load.journal.calls.take();

  EXPECT_EQ(load.text_of(first), "[Wrapped:0]");
  EXPECT_EQ(load.text_of(second), "[Wrapped:0]");
  // Two conversions but one string construction, so the text is built once and reused, never
  // copied.
  EXPECT_THAT(
      load.journal.calls.take(),
      AllOf(Contains("string_name_new_with_latin1_chars").Times(1), Not(Contains("String.copy"))));
}

TEST(TextForm, OfNoInstanceWritesAndBuildsNothing) {
  Load load;
  load.start();
  host::HeldString text(load.values, "as it was");
  // 7 is neither 0 nor 1, so writing either truth value would show.
  capi::Bool is_valid = 7;

  load.callbacks().to_string(nullptr, &is_valid, text.get());
  EXPECT_EQ(is_valid, 7);
  EXPECT_EQ(text.text(), "as it was");
  EXPECT_THAT(load.journal.calls.take(), IsEmpty());
}

}  // namespace
