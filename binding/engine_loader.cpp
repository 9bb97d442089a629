/*
 * Fills `engine`, through which the rest of the layer calls Godot. load_engine first tells a Godot
 * 4.0 table from a look-up function, then gets the error printer and the version, and only then
 * the other interface functions and the operations on values. The steps are chained with `&&`, so
 * the first failure skips the rest and leaves `engine` partly filled; a caller must not go on
 * after false.
 */
#include "binding/engine_loader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "binding/engine.h"
#include "binding/error.h"
#include "binding/string_name.h"

namespace binding {
namespace {

constexpr capi::Version built_for{4, 2, 0, nullptr};

// The table that Godot 4.0 passes in place of the look-up function; null for any later engine.
const capi::LegacyTable* as_legacy_table(capi::Lookup lookup) {
  // Reads the first eight bytes as data, even if they are a function's machine code. A 4.0 table
  // starts with the numbers 4 and 0; code would have to start with the byte 4 and seven zero bytes
  // to be taken for one. memcpy avoids reading through a pointer of the wrong type.
  const void* address = reinterpret_cast<const void*>(lookup);
  uint32_t version[2];
  std::memcpy(version, address, sizeof version);
  const bool is_4_0 = version[0] == 4 && version[1] == 0;
  return is_4_0 ? static_cast<const capi::LegacyTable*>(address) : nullptr;
}

void report_missing(const char* kind, const char* name) {
  char text[160];
  std::snprintf(text, sizeof text, "Unable to load GDExtension %s %s().", kind, name);
  // The printer is null here only when it is itself what is missing, so that one report goes to
  // standard output.
  if (engine.print_error != nullptr) {
    report_error(text);
  } else {
    std::printf("ERROR: %s\n", text);
  }
}

// Stores the result before testing it, so a null replaces whatever an earlier load left in the
// slot. report_missing relies on this when it tests `print_error`.
template <typename Function>
bool keep(Function& slot, const char* name, Function found, const char* kind = "value operation") {
  slot = found;
  if (slot == nullptr) {
    report_missing(kind, name);
  }
  return slot != nullptr;
}

// The cast takes its type from the slot, and nothing checks that it fits the name: a slot paired
// with the wrong name would compile and fail when called.
template <typename Function>
bool load(capi::Lookup lookup, Function& slot, const char* name) {
  return keep(slot, name, reinterpret_cast<Function>(lookup(name)), "interface function");
}

bool check_version() {
  capi::Version found{};
  engine.get_godot_version(&found);
  // Compares major, then minor, then patch: 4.3.0 passes, while 4.1.3 fails on the minor number
  // although its patch is higher.
  if (std::tie(found.major, found.minor, found.patch) >=
      std::tie(built_for.major, built_for.minor, built_for.patch)) {
    return true;
  }
  char text[160];
  std::snprintf(text, sizeof text,
                "Cannot load a GDExtension built for Godot %d.%d.%d using an older version of "
                "Godot (%d.%d.%d).",
                built_for.major, built_for.minor, built_for.patch, found.major, found.minor,
                found.patch);
  report_error(text);
  return false;
}

// Only looks functions up and calls none of them, so the order within the chain is free.
bool load_interface(capi::Lookup lookup) {
  const auto need = [lookup](auto& slot, const char* name) { return load(lookup, slot, name); };
  return need(engine.mem_alloc, "mem_alloc") &&  //
         need(engine.mem_free, "mem_free") &&
         need(engine.print_error_with_message, "print_error_with_message") &&
         need(engine.string_new_with_latin1_chars, "string_new_with_latin1_chars") &&
         need(engine.string_name_new_with_latin1_chars, "string_name_new_with_latin1_chars") &&
         need(engine.variant_new_nil, "variant_new_nil") &&
         need(engine.variant_new_copy, "variant_new_copy") &&
         need(engine.variant_destroy, "variant_destroy") &&
         need(engine.get_variant_from_type_constructor, "get_variant_from_type_constructor") &&
         need(engine.variant_get_ptr_constructor, "variant_get_ptr_constructor") &&
         need(engine.variant_get_ptr_destructor, "variant_get_ptr_destructor") &&
         need(engine.variant_get_ptr_operator_evaluator, "variant_get_ptr_operator_evaluator") &&
         need(engine.variant_get_ptr_builtin_method, "variant_get_ptr_builtin_method") &&
         need(engine.variant_get_ptr_utility_function, "variant_get_ptr_utility_function") &&
         need(engine.classdb_get_method_bind, "classdb_get_method_bind") &&
         need(engine.classdb_construct_object, "classdb_construct_object") &&
         need(engine.object_method_bind_ptrcall, "object_method_bind_ptrcall") &&
         need(engine.object_set_instance, "object_set_instance") &&
         need(engine.object_set_instance_binding, "object_set_instance_binding") &&
         need(engine.classdb_register_extension_class2, "classdb_register_extension_class2") &&
         need(engine.classdb_unregister_extension_class, "classdb_unregister_extension_class");
}

// A method is asked for by a StringName, so the name's destructor has to come before it.
bool load_value_operations() {
  using enum capi::Type;
  using enum capi::ConstructorIndex;
  // With a value that the engine does not know, the look-up answers null, and loading fails with a
  // report.
  constexpr capi::Compatibility num_int64_compatibility = 2111271071;
  // These slots are filled by load_interface, which therefore has to succeed first.
  const auto constructor = engine.variant_get_ptr_constructor;
  const auto destructor = engine.variant_get_ptr_destructor;

  // The temporary name "num_int64" lives until the whole chain has been evaluated. If an operation
  // before it is missing, the chain stops and the name is never constructed, so no destructor is
  // needed for it.
  return keep(engine.name_copy, "StringName.copy", constructor(string_name, copy)) &&
         keep(engine.name_from_string, "StringName.convert", constructor(string_name, convert)) &&
         keep(engine.name_destroy, "StringName.destroy", destructor(string_name)) &&
         keep(engine.string_copy, "String.copy", constructor(string, copy)) &&
         keep(engine.string_from_name, "String.convert", constructor(string, convert)) &&
         keep(engine.string_destroy, "String.destroy", destructor(string)) &&
         keep(engine.string_add, "String.add",
              engine.variant_get_ptr_operator_evaluator(capi::Operator::add, string, string)) &&
         keep(engine.string_num_int64, "String.num_int64",
              engine.variant_get_ptr_builtin_method(string, StringName("num_int64").c_value(),
                                                    num_int64_compatibility)) &&
         keep(engine.variant_from_string, "Variant.from_string",
              engine.get_variant_from_type_constructor(string));
}

}  // namespace

bool load_engine(capi::Lookup lookup) {
  if (const capi::LegacyTable* table = as_legacy_table(lookup)) {
    // report_error prints through `engine`, so the table's printer has to be stored first.
    engine.print_error = table->print_error;
    report_error("Cannot load a GDExtension built for Godot 4.1+ in Godot 4.0.");
    return false;
  }
  // The printer comes first so that later failures can be reported through the engine. The version
  // comes before the rest so that an older engine is reported as such, and not as a missing
  // function.
  return load(lookup, engine.print_error, "print_error") &&
         load(lookup, engine.get_godot_version, "get_godot_version") && check_version() &&
         load_interface(lookup) && load_value_operations();
}

}  // namespace binding
