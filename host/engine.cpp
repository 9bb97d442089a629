/*
 * Publishes the one engine that the C functions reach through current(), and collects what went
 * wrong in its parts. A call outside the engine's lifetime throws instead of touching a dead
 * object.
 */
#include "host/engine.h"

#include <stdexcept>

namespace host {
namespace {

Engine* current_engine = nullptr;

}  // namespace

Engine::Engine() {
  if (current_engine != nullptr) {
    // A constructor that throws runs no destructor, so the existing engine stays current.
    throw std::logic_error("there is an engine already");
  }
  current_engine = this;
}

Engine::~Engine() { current_engine = nullptr; }

Engine& Engine::current() {
  if (current_engine == nullptr) {
    throw std::logic_error("the library called an engine that has shut down");
  }
  return *current_engine;
}

std::vector<std::string> Engine::leaks() const {
  std::vector<std::string> all;
  for (const auto& some : {heap.leaks(), values.leaks(), objects.leaks()}) {
    all.insert(all.end(), some.begin(), some.end());
  }
  return all;
}

std::vector<std::string> Engine::take_problems() {
  // Taking empties the journal, whereas leaks are worked out afresh and are listed again for as
  // long as they are held.
  std::vector<std::string> problems = journal.violations.take();
  for (const Report& report : journal.reports.take()) {
    problems.push_back("error report: " + report.description +
                       (report.message.empty() ? "" : " " + report.message));
  }
  for (const std::string& leak : leaks()) {
    problems.push_back("leaked " + leak);
  }
  return problems;
}

}  // namespace host
