#include "src/my_editor_plugin_base.h"

#include <cstdint>
#include <new>

#include "binding/class_db.h"
#include "binding/error.h"
#include "binding/memory.h"
#include "binding/print.h"
#include "binding/recreate_list.h"

namespace binding {

// --- What the plug-in does -----------------------------------------------------------------------

void MyEditorPluginBase::_enter_tree() { print("MyEditorPluginBase is working!"); }

void MyEditorPluginBase::bind_methods() {}

// --- How the engine knows it ---------------------------------------------------------------------

// The instance is its own binding, and comes and goes through the callbacks further down.
constexpr capi::BindingCallbacks binding_callbacks{
    .create = [](void*, capi::Object*) -> void* { return nullptr; },
    .free = [](void*, capi::Object*, void*) {},
    .reference = [](void*, void*, capi::Bool) -> capi::Bool { return true; },
};

const StringName& MyEditorPluginBase::class_name() {
  static const StringName name("MyEditorPluginBase");
  return name;
}

const StringName* MyEditorPluginBase::get_extension_class_name() const {
  static const StringName name = class_name();
  return &name;
}

const capi::BindingCallbacks* MyEditorPluginBase::get_binding_callbacks() const {
  return &binding_callbacks;
}

namespace {

MyEditorPluginBase* as_plugin(void* instance) { return static_cast<MyEditorPluginBase*>(instance); }

// --- The life of an instance ---------------------------------------------------------------------

// Takes over the block. Answers null if there is no engine object to extend, as in a running game,
// where the engine refuses to construct an EditorPlugin and has already said so.
MyEditorPluginBase* construct_in(void* block) {
  auto* plugin = new (block) MyEditorPluginBase;
  if (plugin->engine_object() == nullptr) {
    destroy(plugin);
    return nullptr;
  }
  plugin->post_initialize();
  return plugin;
}

capi::Object* create_instance_bind(void* /*class_user_data*/) {
  void* block = allocate(sizeof(MyEditorPluginBase));
  if (block == nullptr) {
    return nullptr;
  }
  const MyEditorPluginBase* plugin = construct_in(block);
  return plugin != nullptr ? plugin->engine_object() : nullptr;
}

void* recreate_instance_bind(void* /*class_user_data*/, capi::Object* object) {
  void* block = allocate(sizeof(MyEditorPluginBase));
  if (block == nullptr) {
    return nullptr;
  }
  RecreateRecord record{.instance = block, .object = object};
  link_recreate_record(record);  // The constructor unlinks it.
  return construct_in(block);
}

void free_instance_bind(void* /*class_user_data*/, void* instance) {
  if (instance != nullptr) {
    destroy(as_plugin(instance));
  }
}

void enter_tree_call(void* instance, capi::Arguments /*arguments*/, void* /*result*/) {
  as_plugin(instance)->_enter_tree();
}

// --- Properties: the class has none --------------------------------------------------------------

const capi::PropertyRecord* get_property_list_bind(void* instance, uint32_t* count) {
  write_count(count, 0);  // The engine trusts the count even when the array is null.
  if (instance == nullptr) {
    return nullptr;
  }
  PropertyList& properties = as_plugin(instance)->owned_properties();
  if (!properties.is_empty()) {
    // This report is fixed down to its file and line, since log readers may match on it.
    report_error_with_message("Condition \"!plist_cpp.is_empty()\" is true. Returning: nullptr",
                              "Internal error, property list was not freed by engine!",
                              {"get_property_list_bind", "src/my_editor_plugin_base", 9});
    return nullptr;
  }
  return properties.to_records(count);
}

void free_property_list_bind(void* instance, const capi::PropertyRecord* array) {
  if (instance != nullptr) {
    as_plugin(instance)->owned_properties().clear();
    deallocate(array);
  }
}

capi::Bool set_bind(void*, const capi::StringName*, const capi::Variant*) { return false; }

capi::Bool get_bind(void*, const capi::StringName*, capi::Variant*) { return false; }

capi::Bool property_can_revert_bind(void*, const capi::StringName*) { return false; }

capi::Bool property_get_revert_bind(void*, const capi::StringName*, capi::Variant*) {
  return false;
}

capi::Bool validate_property_bind(void* instance, capi::PropertyRecord* property) {
  if (instance == nullptr) {
    return false;
  }
  PropertyDescription::read_from(*property).write_to(*property);
  return true;
}

// --- Notifications and text form -----------------------------------------------------------------

void notification_bind(void* /*instance*/, int32_t /*what*/, capi::Bool /*reversed*/) {}

// "[Wrapped:0]" for every instance: scripts may rely on that.
String text_form() {
  const String number = String::num_int64(0);
  static const StringName base_name("Wrapped");
  const String name = base_name.to_string();
  return "[" + name + ":" + number + "]";
}

void to_string_bind(void* instance, capi::Bool* is_valid, capi::String* text) {
  if (instance != nullptr) {
    String::borrow(text) = text_form();
    *is_valid = true;
  }
}

// --- Registration --------------------------------------------------------------------------------

void bind_members() {
  static bool class_initialized = false;
  if (!class_initialized) {
    MyEditorPluginBase::bind_methods();
    class_initialized = true;
  }
  // On every registration: a reload can leave the library, and so the flag, in memory.
  ClassDB::bind_virtual_method(MyEditorPluginBase::class_name(), StringName("_enter_tree"),
                               enter_tree_call);
}

}  // namespace

void register_extension_class(bool is_virtual, bool is_exposed) {
  capi::ClassCreationRecord creation{};
  creation.is_virtual = is_virtual;
  creation.is_exposed = is_exposed;
  creation.set = set_bind;
  creation.get = get_bind;
  creation.get_property_list = get_property_list_bind;
  creation.free_property_list = free_property_list_bind;
  creation.property_can_revert = property_can_revert_bind;
  creation.property_get_revert = property_get_revert_bind;
  creation.validate_property = validate_property_bind;
  creation.notification = notification_bind;
  creation.to_string = to_string_bind;
  creation.create_instance = create_instance_bind;
  creation.free_instance = free_instance_bind;
  creation.recreate_instance = recreate_instance_bind;

  ClassDB::register_class({
      .name = MyEditorPluginBase::class_name(),
      .binding_callbacks = binding_callbacks,
      .parent_name = EditorPlugin::class_name(),
      .creation = creation,
      .bind_members = bind_members,
  });
}

}  // namespace binding
