// The engine's side of the C interface. Codes and compatibility numbers are written out here, not
// taken from the library's constants, so that a slip there does not go unnoticed.
#include "host/interface.h"

#include <map>
#include <string>

#include "host/engine.h"

namespace host {
namespace {

using Kind = Slot::Kind;

// Every function that the library can call begins here.
Engine& enter(const std::string& function = __builtin_FUNCTION()) {
  // The default argument is evaluated where enter() is called, so a plain enter() yields the
  // calling function's own name. Functions whose C++ name differs from their journal name pass the
  // latter, such as "String.add".
  Engine& engine = Engine::current();
  // Recorded before the hook runs, so the hook finds the current call in the journal already.
  engine.journal.calls.add(function);
  if (engine.settings.before_call) {
    engine.settings.before_call(function);
  }
  return engine;
}

// Every look-up ends here.
template <typename Pointer>
Pointer offer(const std::string& name, Pointer found) {
  // The name is recorded even if `found` is null or the function is withheld, so the journal also
  // shows what was asked for in vain. The caller can't tell the two cases apart.
  Engine& engine = Engine::current();
  engine.journal.lookups.add(name);
  return engine.settings.withheld.contains(name) ? nullptr : found;
}

// Hands the condition back, so that a caller can record a violation and skip the dependent step in
// one expression.
bool expect(bool holds, const std::string& violation) {
  if (!holds) {
    Engine::current().journal.violations.add(violation);
  }
  return holds;
}

// A wrong number is a violation and answers null before offer() is reached, so no look-up is
// recorded for it. A withheld method still has its number checked.
template <typename Pointer>
Pointer offer_method(const std::string& name, Pointer found, capi::Compatibility asked,
                     capi::Compatibility known) {
  return expect(asked == known, "wrong compatibility number for " + name) ? offer(name, found)
                                                                          : nullptr;
}

template <typename T>
T argument(capi::Arguments arguments, int index) {
  // Each entry points to a value, and T must be the type that the library stored there: a 64-bit
  // integer read from a one-byte flag would run past it.
  return *static_cast<const T*>(arguments[index]);
}

// --- Operations on values ------------------------------------------------------------------------

bool is_string(capi::Type type) { return static_cast<int>(type) == 4; }
bool is_name(capi::Type type) { return static_cast<int>(type) == 21; }

// The templates below serve both strings and names, so their C++ names can't tell the two apart.
// This makes the journal name, such as "StringName.copy", for look-up and call alike.
std::string operation(Kind kind, const char* name) {
  return (kind == Kind::string ? "String." : "StringName.") + std::string(name);
}

template <Kind kind>
void construct_empty(void* raw, capi::Arguments /*arguments*/) {
  enter(operation(kind, "empty")).values.construct({kind, raw}, "");
}

template <Kind kind>
void construct_copy(void* raw, capi::Arguments arguments) {
  // The argument pointer is itself the address of the source value, so it is passed on without
  // argument().
  enter(operation(kind, "copy")).values.copy({kind, raw}, {kind, arguments[0]});
}

template <Kind kind>
void construct_converted(void* raw, capi::Arguments arguments) {
  // The source is of the opposite kind: a string is built from a name, and a name from a string,
  // by way of the plain text.
  const Kind other = kind == Kind::string ? Kind::name : Kind::string;
  Values& values = enter(operation(kind, "convert")).values;
  values.construct({kind, raw}, values.text({other, arguments[0]}));
}

template <Kind kind>
void destroy(void* value) {
  enter(operation(kind, "destroy")).values.release({kind, value});
}

// The index picks the constructor by what it takes: 0 nothing, 1 a value of the same kind, 2 one
// of the other kind. Another index answers null without recording a look-up.
template <Kind kind>
capi::Constructor offer_constructor(capi::ConstructorIndex index) {
  switch (static_cast<int>(index)) {
    case 0:
      return offer(operation(kind, "empty"), construct_empty<kind>);
    case 1:
      return offer(operation(kind, "copy"), construct_copy<kind>);
    case 2:
      return offer(operation(kind, "convert"), construct_converted<kind>);
    default:
      return nullptr;
  }
}

void add_strings(const void* left, const void* right, void* result) {
  Values& values = enter("String.add").values;
  // The caller's slot already holds a String, as `sum` does in String's operator+, so it is
  // assigned to, not constructed.
  values.assign({Kind::string, result},
                values.text({Kind::string, left}) + values.text({Kind::string, right}));
}

void num_int64(void* self, capi::Arguments arguments, void* result, int count) {
  Values& values = enter("String.num_int64").values;
  // The count is tested before the arguments are read, so a shorter array is not overrun. For the
  // number 42 the arguments are 42, 10 and 0 or 1, and the result is "42". On a violation the
  // result slot is left as it was.
  if (expect(self == nullptr && count == 3 && argument<int64_t>(arguments, 1) == 10 &&
                 argument<capi::Bool>(arguments, 2) <= 1,
             "String.num_int64 wants no self, a number, base 10 and a flag")) {
    values.assign({Kind::string, result}, std::to_string(argument<int64_t>(arguments, 0)));
  }
}

void variant_from_string(capi::Variant* raw, const void* string) {
  Values& values = enter("Variant.from_string").values;
  // The string's address comes directly, not inside an argument array as for the constructors
  // above.
  values.construct(raw, values.text({Kind::string, string}));
}

void print(void* result, capi::Arguments arguments, int count) {
  Engine& engine = enter();
  std::string line;
  // The texts are joined without a separator, so "a" and "b" print as "ab"; a count of 0 prints an
  // empty line.
  for (int i = 0; i < count; ++i) {
    line += engine.values.text({Kind::variant, arguments[i]});
  }
  engine.journal.output.add(line);
  // There is nothing to return, so the result gets the same empty text that variant_new_nil()
  // gives.
  engine.values.assign({Kind::variant, result}, "");
}

// Object.notification is the only method, so any address will do as its handle.
const capi::Method* notification_method() {
  // Static, so that each call answers the same address; object_method_bind_ptrcall() compares
  // handles with it and never reads through it.
  static const char anchor = 0;
  return reinterpret_cast<const capi::Method*>(&anchor);
}

// --- Interface functions -------------------------------------------------------------------------

void get_godot_version(capi::Version* version) { *version = enter().settings.version; }

// enter() has returned before the heap takes its lock, so a before_call hook may itself use the
// heap, for example to arm fail_allocation().
void* mem_alloc(size_t size) { return enter().heap.allocate(size); }

void mem_free(void* block) { enter().heap.free(block); }

void print_error(const char* description, const char* function, const char* file, int32_t line,
                 capi::Bool notify_editor) {
  // The empty message marks a report without one, and Engine::take_problems() then leaves out the
  // separating space too.
  enter().journal.reports.add({description, "", function, file, line, notify_editor != 0});
}

void print_error_with_message(const char* description, const char* message, const char* function,
                              const char* file, int32_t line, capi::Bool notify_editor) {
  enter().journal.reports.add({description, message, function, file, line, notify_editor != 0});
}

void string_new_with_latin1_chars(capi::String* raw, const char* text) {
  enter().values.construct(raw, text);
}

void string_name_new_with_latin1_chars(capi::StringName* raw, const char* text,
                                       capi::Bool is_static) {
  enter().values.construct(raw, text);
  // Checked after the name is made, so the library still gets its name and carries on despite the
  // violation.
  expect(is_static == 0, "a static name, whose text would dangle after a reload");
}

void variant_new_nil(capi::Variant* raw) { enter().values.construct(raw, ""); }

void variant_new_copy(capi::Variant* raw, const capi::Variant* source) {
  enter().values.copy(raw, source);
}

void variant_destroy(capi::Variant* variant) { enter().values.release(variant); }

capi::VariantConstructor get_variant_from_type_constructor(capi::Type type) {
  enter();
  // The getter counts as a call, and what it offers as a look-up under a separate name. Other
  // types answer null with no look-up recorded.
  return is_string(type) ? offer("Variant.from_string", variant_from_string) : nullptr;
}

capi::Constructor variant_get_ptr_constructor(capi::Type type, capi::ConstructorIndex index) {
  enter();
  // The type is known only at run time, but the function handed out is a plain pointer with no
  // room for a kind. Each branch therefore picks a separate instantiation that has the kind built
  // in.
  if (is_string(type)) {
    return offer_constructor<Kind::string>(index);
  }
  return is_name(type) ? offer_constructor<Kind::name>(index) : nullptr;
}

capi::Destructor variant_get_ptr_destructor(capi::Type type) {
  enter();
  if (is_string(type)) {
    // Must be spelled as operation() spells it inside destroy(), or the function would be looked
    // up under one name and called under another.
    return offer("String.destroy", destroy<Kind::string>);
  }
  return is_name(type) ? offer("StringName.destroy", destroy<Kind::name>) : nullptr;
}

capi::Evaluator variant_get_ptr_operator_evaluator(capi::Operator code, capi::Type left,
                                                   capi::Type right) {
  enter();
  // Both operand types count: code 6 with a string on one side only answers null.
  const bool is_known = static_cast<int>(code) == 6 && is_string(left) && is_string(right);
  return is_known ? offer("String.add", add_strings) : nullptr;
}

capi::BuiltinMethod variant_get_ptr_builtin_method(capi::Type type, const capi::StringName* method,
                                                   capi::Compatibility number) {
  // A known method name is not enough: the same name asked of a type other than string answers
  // null, without a check of its number.
  const bool is_known = enter().values.text(method) == "num_int64" && is_string(type);
  return is_known ? offer_method("String.num_int64", num_int64, number, 2111271071) : nullptr;
}

capi::UtilityFunction variant_get_ptr_utility_function(const capi::StringName* function,
                                                       capi::Compatibility number) {
  const bool is_known = enter().values.text(function) == "print";
  return is_known ? offer_method("print", print, number, 2648703342) : nullptr;
}

const capi::Method* classdb_get_method_bind(const capi::StringName* class_name,
                                            const capi::StringName* method,
                                            capi::Compatibility number) {
  Values& values = enter().values;
  // The method is known only under the class named here: "Object.notification" is found, while
  // "EditorPlugin.notification" answers null.
  const std::string name = values.text(class_name) + "." + values.text(method);
  const bool is_known = name == "Object.notification";
  return is_known ? offer_method(name, notification_method(), number, 4023243586) : nullptr;
}

capi::Object* classdb_construct_object(const capi::StringName* class_name) {
  Engine& engine = enter();
  const std::string name = engine.values.text(class_name);
  // A refusal is an error report and a null answer, not a violation. Wrapped keeps that null, and
  // its engine_object() passes it on.
  if (name != "EditorPlugin" || engine.settings.is_game) {
    engine.journal.reports.add({"Cannot construct " + name + " here."});
    return nullptr;
  }
  return engine.objects.construct(name).handle();
}

void object_method_bind_ptrcall(const capi::Method* method, capi::Object* handle,
                                capi::Arguments arguments, void* result) {
  Objects& objects = enter().objects;
  // The answer is ignored on purpose: the violation is recorded, and the call goes ahead without
  // writing to the slot.
  expect(result == nullptr, "a result slot for a method without a result");
  Object* object = objects.resolve(handle);
  // An object that can't be resolved ends the call before the method is checked. The arguments are
  // read only once the method is known, since their number and types depend on it.
  if (object != nullptr && expect(method == notification_method(), "call of an unknown method")) {
    objects.notify(*object,
                   {argument<int64_t>(arguments, 0), argument<capi::Bool>(arguments, 1) != 0});
  }
}

void object_set_instance(capi::Object* handle, const capi::StringName* class_name, void* instance) {
  Engine& engine = enter();
  const std::string name = engine.values.text(class_name);
  Object* object = engine.objects.resolve(handle);
  // The tests stop at the first that fails, so one bad call adds at most one of these two
  // violations and leaves the object unchanged. On a hot reload, the old instance must be cleared
  // from the object before the new one is attached.
  if (object != nullptr && expect(object->instance == nullptr, "a second instance for an object") &&
      expect(engine.classes.find(name) != nullptr, "an instance of unregistered class " + name)) {
    object->extension_class = name;
    object->instance = instance;
  }
}

void object_set_instance_binding(capi::Object* handle, void* token, void* binding,
                                 const capi::BindingCallbacks* callbacks) {
  Engine& engine = enter();
  Object* object = engine.objects.resolve(handle);
  // Wrapped::attach() passes the library handle as the token, so a library that still uses a freed
  // handle is caught here. Unlike an instance, a binding may replace an earlier one.
  if (object != nullptr && engine.classes.check_handle(token)) {
    object->binding = {token, binding, callbacks};
  }
}

void classdb_register_extension_class2(capi::Library* library, const capi::StringName* class_name,
                                       const capi::StringName* parent,
                                       const capi::ClassCreationRecord* record) {
  Engine& engine = enter();
  // Names are stored as text and the record is copied, so the library may drop all three after the
  // call. Pointers inside the record are copied as they are and must stay valid while the class is
  // registered.
  engine.classes.add(engine.values.text(class_name),
                     {library, engine.values.text(parent), *record});
}

void classdb_unregister_extension_class(capi::Library* library,
                                        const capi::StringName* class_name) {
  Engine& engine = enter();
  const std::string name = engine.values.text(class_name);
  if (engine.classes.check_owner(name, library)) {
    // Instances go before the class, while its record can still be found; remove() destroys that
    // record.
    engine.objects.free_instances(name);
    engine.classes.remove(name);
  }
}

template <typename Pointer>
capi::Function untyped(Pointer function) {
  // A function pointer survives a cast to another function type and back, but may only be called
  // once it has its own type again.
  return reinterpret_cast<capi::Function>(function);
}

// Skips enter(), so a look-up lands in the journal's look-ups but not among its calls, and the
// before_call hook does not run.
capi::Function look_up(const char* name) {
// Files a function under its own name, once the compiler has checked it against its declaration.
#define FUNCTION(name) \
  { #name, untyped(decltype(capi::Interface::name){name}) }
  // Built on the first look-up and kept. It holds nothing but function addresses, so it serves
  // later engines as well.
  static const std::map<std::string, capi::Function> functions = {
      FUNCTION(get_godot_version),
      FUNCTION(mem_alloc),
      FUNCTION(mem_free),
      FUNCTION(print_error),
      FUNCTION(print_error_with_message),
      FUNCTION(string_new_with_latin1_chars),
      FUNCTION(string_name_new_with_latin1_chars),
      FUNCTION(variant_new_nil),
      FUNCTION(variant_new_copy),
      FUNCTION(variant_destroy),
      FUNCTION(get_variant_from_type_constructor),
      FUNCTION(variant_get_ptr_constructor),
      FUNCTION(variant_get_ptr_destructor),
      FUNCTION(variant_get_ptr_operator_evaluator),
      FUNCTION(variant_get_ptr_builtin_method),
      FUNCTION(variant_get_ptr_utility_function),
      FUNCTION(classdb_get_method_bind),
      FUNCTION(classdb_construct_object),
      FUNCTION(object_method_bind_ptrcall),
      FUNCTION(object_set_instance),
      FUNCTION(object_set_instance_binding),
      FUNCTION(classdb_register_extension_class2),
      FUNCTION(classdb_unregister_extension_class),
  };
#undef FUNCTION
  const auto found = functions.find(name);
  // Unknown names go through offer() too, so that they are recorded.
  return offer(name, found != functions.end() ? found->second : nullptr);
}

}  // namespace

capi::Lookup entry_argument() {
  const capi::Version& version = Engine::current().settings.version;
  // An engine 4.0 hands the entry function a table of functions, later ones a look-up function.
  // The parameter has a single type, so the table's address is passed off as a function, and
  // calling it would be undefined. The table starts with 4 and 0, by which a library can recognise
  // it, and offers print_error for saying so.
  if (version.major == 4 && version.minor == 0) {
    // Static, so the address stays good after this function returns.
    static capi::LegacyTable table{4, 0, {}, print_error};
    return reinterpret_cast<capi::Lookup>(&table);
  }
  return look_up;
}

}  // namespace host
