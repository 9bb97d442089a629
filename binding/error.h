#pragma once

#include <cstdint>

namespace binding {

// Unlike std::source_location, this names a function without its signature, as the engine does.
struct SourceLocation {
  const char* function;
  const char* file;
  int32_t line;

  static SourceLocation current(const char* function = __builtin_FUNCTION(),
                                const char* file = __builtin_FILE(),
                                int32_t line = __builtin_LINE()) {
    return {function, file, line};
  }
};

// Both write to the engine's error output, without a pop-up in the editor.
void report_error(const char* description, SourceLocation where = SourceLocation::current());
void report_error_with_message(const char* description, const char* message, SourceLocation where);

// Passes on the answer to a method look-up, and reports a null one. As the initializer of a
// function-local static, it reports once per load.
template <typename Bind>
Bind report_if_missing(Bind bind, SourceLocation where = SourceLocation::current()) {
  if (bind == nullptr) {
    report_error(
        "Method bind was not found. Likely the engine method changed to an incompatible version.",
        where);
  }
  return bind;
}

}  // namespace binding
