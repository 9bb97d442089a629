#include <type_traits>

#include "binding/c_api.h"
#include "binding/startup.h"
#include "src/my_editor_plugin_base.h"

using namespace binding;

namespace {

void initialize_extension(ModuleInitializationLevel level) {
  if (level == MODULE_INITIALIZATION_LEVEL_EDITOR) {
    register_extension_class(/*is_virtual=*/false, /*is_exposed=*/true);
  }
}

// Nothing to undo: the binding layer unregisters the class when its level goes down.
void uninitialize_extension(ModuleInitializationLevel /*level*/) {}

}  // namespace

// The library's one export. The add-on's .gdextension file gives the engine its name.
extern "C" [[gnu::visibility("default")]] capi::Bool my_library_init(
    capi::Lookup lookup, capi::Library* library, capi::InitializationRecord* record) {
  Startup startup(lookup, library, record);
  startup.set_initializer(initialize_extension);
  startup.set_terminator(uninitialize_extension);
  startup.set_minimum_level(MODULE_INITIALIZATION_LEVEL_EDITOR);
  return startup.init();
}

static_assert(std::is_same_v<decltype(my_library_init), capi::Entry>);
