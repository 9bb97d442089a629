#include <chrono>
#include <latch>
#include <thread>

#include "tests/support.h"

namespace {

constexpr int thread_count = 8;

// Every call into the engine dawdles, so the other threads arrive at each first use while one of
// them is still inside it.
void use_instances_at_once(Load& load) {
  load.settings.before_call = [](const std::string&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  std::latch ready(thread_count);
  std::jthread threads[thread_count];
  for (std::jthread& thread : threads) {
    thread = std::jthread([&] {
      ready.arrive_and_wait();
      load.use_an_instance();
    });
  }
}

// Also, a name that was built twice would be left over as a leak.
TEST(ConcurrentFirstUses, LookUpEachFunctionOnce) {
  Load load;
  load.start();
  use_instances_at_once(load);
  EXPECT_THAT(load.journal.lookups.take(), ElementsAre("Object.notification", "print"));
  EXPECT_THAT(load.journal.output.take(), AllOf(SizeIs(thread_count), testing::Each(working)));
}

TEST(ConcurrentFirstUses, ReportEachMissingFunctionOnce) {
  Load load;
  load.settings.withheld = {"Object.notification", "print"};
  load.start();
  use_instances_at_once(load);
  EXPECT_THAT(load.journal.reports.take(), ElementsAre(Says(bind_not_found), Says(bind_not_found)));
}

}  // namespace
