/*
 * Covers the library's entry function and its initialization levels. Opening checks the engine's
 * version, looks up the needed functions and only then fills the record; a refusal must leave the
 * record untouched and report one cause. The lookups of a successful start supply the list for the
 * tests that withhold each function in turn. The last tests bring levels up and down by hand.
 */
#include <cstring>
#include <set>

#include "tests/support.h"

namespace {

// Expects opening to fail without writing a single byte of the record.
void expect_refusal(Load& load) {
  capi::InitializationRecord untouched;
  std::memset(&untouched, 0x5A, sizeof untouched);
  // Copied as bytes, since an assignment need not carry the padding that is compared below.
  std::memcpy(&load.extension->record, &untouched, sizeof untouched);

  EXPECT_FALSE(load.extension->open());
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the padding must be untouched too.
  EXPECT_EQ(std::memcmp(&load.extension->record, &untouched, sizeof untouched), 0);
}

// Answers the names that a successful start looks up, in order. Its Load ends here, so the library
// is out of memory before the caller makes another.
std::vector<std::string> startup_lookups() {
  Load load;
  load.open();
  return load.journal.lookups.take();
}

TEST(Startup, FillsTheRecordForEveryEngineFrom42On) {
  // The lowest accepted version, a later minor one and a later major one.
  for (const capi::Version& version : {capi::Version{4, 2, 0, ""}, {4, 7, 1, ""}, {5, 0, 0, ""}}) {
    Load load;
    load.settings.version = version;
    ASSERT_TRUE(load.extension->open()) << version.major << '.' << version.minor;
    const capi::InitializationRecord& record = load.extension->record;
    EXPECT_EQ(record.minimum_level, 3);
    EXPECT_NE(record.user_data, nullptr);
    EXPECT_NE(record.initialize, nullptr);
    EXPECT_NE(record.deinitialize, nullptr);
  }
}

TEST(Startup, RefusesOlderEngines) {
  const std::string older =
      "Cannot load a GDExtension built for Godot 4.2.0 using an older version of Godot ";
  // Version 4.0 has a message of its own, without the patch number.
  const std::pair<capi::Version, std::string> cases[] = {
      {{4, 1, 3, ""}, older + "(4.1.3)."},
      {{3, 5, 0, ""}, older + "(3.5.0)."},
      {{4, 0, 2, ""}, "Cannot load a GDExtension built for Godot 4.1+ in Godot 4.0."},
  };
  for (const auto& [version, report] : cases) {
    Load load;
    load.settings.version = version;
    load.settings.withheld = {"classdb_register_extension_class2"};  // The version is the cause.
    expect_refusal(load);
    EXPECT_THAT(load.journal.reports.take(), ElementsAre(Says(report)));
  }
}

TEST(Startup, RefusesAnEngineWithoutPrintErrorOnStandardOutput) {
  Load load;
  load.settings.withheld = {"print_error"};
  testing::internal::CaptureStdout();
  // With no print_error to call, the message can only go to standard output, so the refusal must
  // happen while that is captured.
  expect_refusal(load);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ERROR: Unable to load GDExtension interface function print_error().\n");
}

TEST(Startup, StopsAtEachMissingFunctionOrValueOperationAndNamesIt) {
  const std::vector<std::string> needed = startup_lookups();
  // Makes sure that the list covers both interface functions and value operations before the loop
  // relies on it.
  ASSERT_THAT(needed, AllOf(Contains("mem_alloc"), Contains("String.num_int64")));
  for (const std::string& name : needed) {
    if (name == "print_error") {
      // Its absence cannot be reported through the engine, so it has its own test above.
      continue;
    }
    SCOPED_TRACE(name);
    Load load;
    load.settings.withheld = {name};
    expect_refusal(load);
    EXPECT_THAT(load.journal.reports.take(), ElementsAre(Says(HasSubstr(" " + name + "()"))));
    // The withheld name is the last one looked up, so start-up stopped right there.
    EXPECT_EQ(load.journal.lookups.take().back(), name);
  }
}

TEST(Startup, ARefusalDoesNotCountAsAStart) {
  Load load;
  // Keeps the statics alive between attempts, so a refusal wrongly remembered as a start would
  // show.
  const host::SharedObject keep_in_memory(LIBRARY_PATH);
  load.settings.withheld = {"String.add"};
  expect_refusal(load);
  // The second attempt must fail and report as well, not pass as already started.
  expect_refusal(load);
  EXPECT_THAT(load.journal.reports.take(), SizeIs(2));

  load.settings.withheld.clear();
  load.start();
  EXPECT_EQ(load.text_of(load.create()), "[Wrapped:0]");
}

TEST(Startup, LooksUpNothingThatItDoesNotCall) {
  const std::vector<std::string> needed = startup_lookups();
  // Declared before load, because the hook refers to it and calls may still come while load is
  // destroyed.
  std::set<std::string> uncalled(needed.begin(), needed.end());
  Load load;
  // Set before the start, so that calls made during start-up count too.
  load.settings.before_call = [&](const std::string& name) { uncalled.erase(name); };
  load.start();
  load.use_an_instance();
  // Closing here brings the calls of the teardown in before the check.
  load.extension->close();

  EXPECT_THAT(load.journal.output.take(), ElementsAre(working));
  // Nothing failed in this run, so only the two error functions remain uncalled.
  EXPECT_THAT(uncalled, ElementsAre("print_error", "print_error_with_message"));
}

TEST(Levels, TheClassExistsAtTheEditorLevelOnly) {
  Load load;
  load.open();
  load.journal.calls.take();
  for (const capi::Level level : {0, 1, 2}) {
    load.extension->initialize(level);
  }
  EXPECT_THAT(load.journal.calls.take(), IsEmpty());

  load.extension->initialize(3);
  // Taking the lower levels down must not touch the class, which belongs to level 3.
  for (const capi::Level level : {2, 1, 0}) {
    load.extension->deinitialize(level);
  }
  EXPECT_NE(load.classes.find(plugin_class), nullptr);
  load.extension->deinitialize(3);
  EXPECT_EQ(load.classes.find(plugin_class), nullptr);
}

TEST(Levels, OneThatNeverCameUpGoesDownWithoutBeingCounted) {
  Load load;
  load.open();
  // If this were counted, the level would stand at -1 and the next pair would be off by one: up to
  // 0, then down to -1.
  load.extension->deinitialize(3);
  load.extension->initialize(3);
  load.extension->deinitialize(3);
  EXPECT_EQ(load.classes.find(plugin_class), nullptr);
}

TEST(Levels, OneOutOfRangeIsReportedAndNothingElseHappens) {
  Load load;
  load.start();
  const auto refusal = Says(HasSubstr("MODULE_INITIALIZATION_LEVEL_MAX"));
  // 4 is the first value above the editor level; the others are the largest level and a negative
  // one.
  for (const capi::Level level : {4, INT32_MAX, -1}) {
    load.extension->initialize(level);
    load.extension->deinitialize(level);
    EXPECT_THAT(load.journal.reports.take(), ElementsAre(refusal, refusal)) << level;
    // One report for each of the two calls, and no other call to the engine.
    EXPECT_THAT(load.journal.calls.take(), ElementsAre("print_error", "print_error")) << level;
  }
}

}  // namespace
