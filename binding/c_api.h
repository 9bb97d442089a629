// The engine's C interface on x86-64 Linux, as far as this library meets it.
//
// Values travel by pointer and are only borrowed for the call, unless a comment says otherwise.
// A `raw` slot is memory that the engine constructs into: a value already there leaks.
// A `live` slot must hold a value, which is assigned over.
//
// The engine fixes every layout here; c_api_layout.cpp pins them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace binding::capi {

using Bool = uint8_t;  // 0 or 1
using Level = int32_t;
using Compatibility = int64_t;  // Picks one version of a method; a wrong one finds nothing.
using Arguments = const void* const*;

// Handles. The engine owns what is behind them.

struct Library;  // Freed when the engine unloads the library, even if its code stays in memory.
struct Object;
struct Method;

// Values. Whoever has one constructed must have it destroyed, once.

// All zero is the empty string, which needs no destruction. Swapping the bits is a valid move.
struct String {
  uint64_t bits;
};

// Like String, but interned: two live names are equal exactly when their bits are.
struct StringName {
  uint64_t bits;
};

// 24 bytes in an ordinary engine, 40 in a double-precision one.
struct Variant {
  uint64_t storage[5];
};

enum class Type : int32_t { string = 4, string_name = 21 };
enum class Operator : int32_t { add = 6 };

// Indices of the constructors of String and StringName. `convert` makes either from the other.
enum class ConstructorIndex : int32_t { copy = 1, convert = 2 };

using Constructor = void (*)(void* raw, Arguments);
using Destructor = void (*)(void* value);
using VariantConstructor = void (*)(Variant* raw, const void* value);
using Evaluator = void (*)(const void* left, const void* right, void* live_result);
// Default arguments are not filled in. `self` is null for a static method.
using BuiltinMethod = void (*)(void* self, Arguments, void* live_result, int count);
// Each argument is a Variant.
using UtilityFunction = void (*)(void* result, Arguments, int count);

// Classes.

// The three values belong to whoever made the record, and must be live.
struct PropertyRecord {
  uint32_t type;
  StringName* name;
  StringName* class_name;
  uint32_t hint;
  String* hint_string;
  uint32_t usage;
};

struct BindingCallbacks {
  void* (*create)(void* token, Object*);
  // Called after the class's `free_instance`, so `binding` may dangle.
  void (*free)(void* token, Object*, void* binding);
  Bool (*reference)(void* token, void* binding, Bool referenced);
};

using VirtualCall = void (*)(void* instance, Arguments, void* result);

// `instance` is what was given to `object_set_instance`. A callback that answers a Bool answers
// whether it handled the request.
struct ClassCreationRecord {
  Bool is_virtual;
  Bool is_abstract;
  Bool is_exposed;
  uint8_t padding[5];  // Spelled out, so that `{}` clears it.
  Bool (*set)(void* instance, const StringName* property, const Variant* value);
  Bool (*get)(void* instance, const StringName* property, Variant* live_value);
  // `count` comes uninitialized, and the engine reads that many records even from a null array.
  const PropertyRecord* (*get_property_list)(void* instance, uint32_t* count);
  // Gets every array back, a null one too.
  void (*free_property_list)(void* instance, const PropertyRecord* array);
  Bool (*property_can_revert)(void* instance, const StringName* property);
  Bool (*property_get_revert)(void* instance, const StringName* property, Variant* live_value);
  Bool (*validate_property)(void* instance, PropertyRecord* property);
  void (*notification)(void* instance, int32_t what, Bool reversed);
  void (*to_string)(void* instance, Bool* is_valid, String* live_text);
  const void* reference;    // Unused: null.
  const void* unreference;  // Unused: null.
  // Answers the engine object, which owns the instance from then on; null on failure.
  Object* (*create_instance)(void* class_user_data);
  void (*free_instance)(void* class_user_data, void* instance);
  // After a hot reload. Answers the new instance; null leaves a plain object of the parent class.
  void* (*recreate_instance)(void* class_user_data, Object* object);
  // Null if not overridden. Asked once per object and name; the answer is kept until a reload.
  VirtualCall (*get_virtual)(void* class_user_data, const StringName* name);
  const void* get_virtual_call_data;   // Unused: null.
  const void* call_virtual_with_data;  // Unused: null.
  const void* get_rid;                 // Unused: null.
  void* class_user_data;               // Must last as long as the class is registered.
};

// Interface functions.

struct Version {
  uint32_t major;
  uint32_t minor;
  uint32_t patch;
  const char* text;  // The engine's.
};

using PrintError = void (*)(const char* description, const char* function, const char* file,
                            int32_t line, Bool notify_editor);

// Not a record of the engine's: each member is looked up by its name.
struct Interface {
  void (*get_godot_version)(Version*);

  // Null on failure. A request for 0 bytes gives a real block, which must be freed.
  void* (*mem_alloc)(size_t size);
  // Null gets an error report.
  void (*mem_free)(void* block);

  PrintError print_error;
  void (*print_error_with_message)(const char* description, const char* message,
                                   const char* function, const char* file, int32_t line,
                                   Bool notify_editor);

  void (*string_new_with_latin1_chars)(String* raw, const char* text);
  // A library that can be unloaded must not call its text static.
  void (*string_name_new_with_latin1_chars)(StringName* raw, const char* text, Bool is_static);
  void (*variant_new_nil)(Variant* raw);
  void (*variant_new_copy)(Variant* raw, const Variant* source);
  void (*variant_destroy)(Variant*);

  // These answer null for what the engine does not have.
  VariantConstructor (*get_variant_from_type_constructor)(Type);
  Constructor (*variant_get_ptr_constructor)(Type, ConstructorIndex);
  Destructor (*variant_get_ptr_destructor)(Type);
  Evaluator (*variant_get_ptr_operator_evaluator)(Operator, Type left, Type right);
  BuiltinMethod (*variant_get_ptr_builtin_method)(Type, const StringName* method, Compatibility);
  UtilityFunction (*variant_get_ptr_utility_function)(const StringName* function, Compatibility);
  const Method* (*classdb_get_method_bind)(const StringName* class_name, const StringName* method,
                                           Compatibility);

  // Reports the cause and answers null if it refuses, as a running game does for editor classes.
  Object* (*classdb_construct_object)(const StringName* class_name);
  // `result` is null for a method without one.
  void (*object_method_bind_ptrcall)(const Method*, Object*, Arguments, void* result);
  void (*object_set_instance)(Object*, const StringName* class_name, void* instance);
  // Crashes on a null object.
  void (*object_set_instance_binding)(Object*, void* token, void* binding, const BindingCallbacks*);

  // Copies what it needs. A name that is taken gets an error report and has no effect.
  void (*classdb_register_extension_class2)(Library*, const StringName* class_name,
                                            const StringName* parent, const ClassCreationRecord*);
  // On a hot reload, calls `free_instance` for each live object before it returns. A name that this
  // library has not registered gets an error report and has no effect.
  void (*classdb_unregister_extension_class)(Library*, const StringName* class_name);
};

// Entry.

using Function = void (*)();
// Null for a name that the engine does not know.
using Lookup = Function (*)(const char* name);

// The start of the table that Godot 4.0 passes in place of the Lookup. The first eight bytes of
// either are safe to read.
struct LegacyTable {
  uint32_t major;
  uint32_t minor;
  uint8_t unused[40];
  PrintError print_error;
};

// Levels come up from 0 at the engine's start, but from `minimum_level` on a reload or, in 4.2, a
// late load. They always go down 3, 2, 1, 0, so a level may go down that never came up.
struct InitializationRecord {
  Level minimum_level;
  void* user_data;
  void (*initialize)(void* user_data, Level);
  void (*deinitialize)(void* user_data, Level);
};

// Fills the record and answers true. On false the engine closes the library at once. A closed
// library can stay in memory, and the next call then meets the statics of the last.
using Entry = Bool(Lookup, Library*, InitializationRecord*);

}  // namespace binding::capi
