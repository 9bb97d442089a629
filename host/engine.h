#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "binding/c_api.h"
#include "host/classes.h"
#include "host/heap.h"
#include "host/journal.h"
#include "host/objects.h"
#include "host/values.h"

namespace host {

// Which engine to play.
struct Settings {
  capi::Version version{4, 2, 0, "stand-in"};
  // Functions that the engine does not have, by the names that Journal::lookups gives them.
  std::set<std::string> withheld;
  // A game started from the editor refuses to construct an EditorPlugin.
  bool is_game = false;
  // Runs at the start of each call from the library, on the caller's thread and under no lock.
  std::function<void(const std::string& function)> before_call;
};

// A stand-in for the engine. Where the real one would crash or leak, it keeps a record.
class Engine {
 public:
  // The C interface carries no context, so only one engine exists at a time.
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();
  static Engine& current();

  // Every block, value and object that is still held.
  std::vector<std::string> leaks() const;

  // Every violation and error report not yet taken from the journal, then every leak.
  std::vector<std::string> take_problems();

  Settings settings;
  Journal journal;
  Heap heap{journal};
  Values values{journal};
  Classes classes{journal};
  Objects objects{journal, values, classes};
};

}  // namespace host
