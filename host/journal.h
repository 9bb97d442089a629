#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace host {

// A list that any thread may add to.
template <typename Item>
class Log {
 public:
  void add(Item item) {
    const std::scoped_lock lock(mutex_);
    items_.push_back(std::move(item));
  }

  // What was added since the last take().
  std::vector<Item> take() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(items_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<Item> items_;
};

struct Report {
  std::string description;
  std::string message{};
  std::string function{};
  std::string file{};
  int32_t line = 0;
  bool notify_editor = false;
};

// What the engine saw.
struct Journal {
  Log<std::string> output;      // Lines given to `print`.
  Log<Report> reports;          // Errors, the library's and the engine's own.
  Log<std::string> violations;  // What would crash or corrupt a real engine.
  Log<std::string> lookups;     // Every function that the library asked for.
  Log<std::string> calls;       // Every function that the library called.
};

}  // namespace host
