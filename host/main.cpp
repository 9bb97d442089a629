// Loads the library into the stand-in engine, puts one instance into the tree and shuts down.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/extension.h"

namespace {

// False if the library refuses to start.
bool run(host::Engine& engine, const char* path) {
  // Local to this function, so its destructor has run before main collects the journal's output
  // and problems.
  host::Extension extension(engine, path);
  if (!extension.open()) {
    return false;
  }
  extension.initialize_from(0);
  if (host::Object* plugin = engine.objects.instantiate("MyEditorPluginBase")) {
    engine.objects.enter_tree(*plugin);
    engine.objects.free(*plugin);
  } else {
    engine.journal.reports.add({"No instance of MyEditorPluginBase was created."});
  }
  return true;
}

int fail(const std::string& reason) {
  std::cerr << "stand_in_host: " << reason << '\n';
  return EXIT_FAILURE;
}

// Needs at least one problem: on an empty list size() - 1 would wrap and front() would be
// undefined, so main tests for empty first. Three problems give the first one's text plus " (and 2
// more)".
std::string summarize(const std::vector<std::string>& problems) {
  const size_t others = problems.size() - 1;
  return problems.front() + (others > 0 ? " (and " + std::to_string(others) + " more)" : "");
}

}  // namespace

// The handler covers the whole body, the engine's construction included. An exception from run()
// skips the printing below, so lines already in the journal are not shown.
int main(int argc, char** argv) try {
  if (argc != 2) {
    return fail("give the path of one library");
  }
  host::Engine engine;
  const bool started = run(engine, argv[1]);
  for (const std::string& line : engine.journal.output.take()) {
    std::cout << line << '\n';
  }
  const std::vector<std::string> problems = engine.take_problems();
  if (!started) {
    return fail("the library refused to start" +
                (problems.empty() ? "" : ": " + summarize(problems)));
  }
  return problems.empty() ? EXIT_SUCCESS : fail(summarize(problems));
} catch (const std::exception& error) {
  return fail(error.what());
}
