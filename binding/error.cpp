/*
 * Passes errors and their source locations to the engine; each function needs its own slot of
 * `engine` loaded, and print_error is loaded well before print_error_with_message.
 */
#include "binding/error.h"

#include "binding/engine.h"

namespace binding {

void report_error(const char* description, SourceLocation where) {
  engine.print_error(description, where.function, where.file, where.line, /*notify_editor=*/false);
}

void report_error_with_message(const char* description, const char* message, SourceLocation where) {
  engine.print_error_with_message(description, message, where.function, where.file, where.line,
                                  /*notify_editor=*/false);
}

}  // namespace binding
