/*
 * Keeps the library's account of its classes in step with the engine's. Registering a class stores
 * its ClassInfo, hands the engine a creation record and then lets the class bind its virtuals.
 * From then on the engine asks get_virtual_func for overrides, which it finds by walking up the
 * chain of ClassInfo parents. When a level goes down, its classes are removed from the engine
 * first and from `classes` after that.
 */
#include "binding/class_db.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "binding/engine.h"
#include "binding/error.h"

namespace binding {
namespace {

template <typename Value>
using NameMap = std::unordered_map<StringName, Value, StringName::Hash>;
using NameSet = std::unordered_set<StringName, StringName::Hash>;

struct BoundMethod;

// Only virtuals can be bound so far, so the other four collections stay empty.
struct ClassInfo {
  StringName name;
  StringName parent_name;
  ModuleInitializationLevel level{};
  NameMap<const BoundMethod*> method_map{};
  NameSet signal_names{};
  NameMap<capi::VirtualCall> virtual_methods{};
  NameSet property_names{};
  NameSet constant_names{};
  const ClassInfo* parent = nullptr;  // Null if the parent is an engine class.
};

NameMap<const capi::BindingCallbacks*> instance_binding_callbacks;
// ClassInfo::parent points into this map. That works because an unordered_map keeps its elements
// in place when it grows; a container that moves them would leave those pointers dangling.
NameMap<ClassInfo> classes;
std::vector<StringName> register_order;  // A class that is registered twice stands here twice.

ClassInfo* find_class(const StringName& name) {
  const auto found = classes.find(name);
  return found != classes.end() ? &found->second : nullptr;
}

// The default argument is evaluated at the call, so the report names the caller and not this
// function.
ClassInfo* find_class_or_report(const StringName& name,
                                SourceLocation where = SourceLocation::current()) {
  ClassInfo* info = find_class(name);
  if (info == nullptr) {
    report_error("Class doesn't exist.", where);
  }
  return info;
}

// The nearest class wins: if B extends A and both bind a name, B's call is returned for a B; if
// only A does, A's is. Null tells the engine that there is no override.
capi::VirtualCall get_virtual_func(void* class_user_data, const capi::StringName* name) {
  const auto& class_name = *static_cast<const StringName*>(class_user_data);
  for (const ClassInfo* info = find_class_or_report(class_name); info != nullptr;
       info = info->parent) {
    const auto found = info->virtual_methods.find(StringName::borrow(name));
    if (found != info->virtual_methods.end()) {
      return found->second;
    }
  }
  return nullptr;
}

// The hook for work on a class whose members are all bound. The layer has none to do.
void initialize_class(const ClassInfo& /*info*/) {}

}  // namespace

void ClassDB::register_class(const ClassRegistration& registration) {
  instance_binding_callbacks[registration.name] = &registration.binding_callbacks;

  // A parent from this library must be registered before its children. Otherwise `parent` stays
  // null and the walk for virtuals ends at the child.
  const ClassInfo info{
      .name = registration.name,
      .parent_name = registration.parent_name,
      .level = current_level,
      .parent = find_class(registration.parent_name),
  };
  // Assigning over an earlier entry drops its bindings but keeps its address.
  classes[info.name] = info;
  register_order.push_back(info.name);

  capi::ClassCreationRecord creation = registration.creation;
  creation.get_virtual = get_virtual_func;
  creation.class_user_data = const_cast<StringName*>(&registration.name);
  engine.classdb_register_extension_class2(engine.library, info.name.c_value(),
                                           info.parent_name.c_value(), &creation);

  // Comes after the entry is in `classes`, since bind_virtual_method looks the class up there.
  registration.bind_members();
  initialize_class(classes[info.name]);
}

void ClassDB::bind_virtual_method(const StringName& class_name, const StringName& name,
                                  capi::VirtualCall call) {
  ClassInfo* info = find_class_or_report(class_name);
  if (info == nullptr) {
    return;
  }
  // Looks at this class only, so a child may bind a name that its parent has bound.
  if (info->method_map.contains(name) || info->virtual_methods.contains(name)) {
    report_error("The class has already bound a method of that name.");
    return;
  }
  info->virtual_methods[name] = call;
}

void ClassDB::unregister_classes(ModuleInitializationLevel level) {
  // A name that stands here twice is handled on the first visit; on the second, find_class answers
  // null.
  for (auto name = register_order.rbegin(); name != register_order.rend(); ++name) {
    const ClassInfo* info = find_class(*name);
    if (info != nullptr && info->level == level) {
      // The entry outlives this call, during which the engine may still free instances.
      engine.classdb_unregister_extension_class(engine.library, name->c_value());
      classes.erase(*name);
    }
  }
  // Names are dropped only after the loop, because erasing inside it would invalidate the
  // iterators.
  std::erase_if(register_order, [](const StringName& name) { return !classes.contains(name); });
}

}  // namespace binding
