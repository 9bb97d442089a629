#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "host/engine.h"
#include "host/extension.h"
#include "host/shared_object.h"

namespace capi = binding::capi;

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr const char* plugin_class = "MyEditorPluginBase";
constexpr const char* working = "MyEditorPluginBase is working!";
constexpr const char* out_of_memory = "Parameter \"mem\" is null.";
constexpr const char* bind_not_found =
    "Method bind was not found. Likely the engine method changed to an incompatible version.";

namespace host {
inline void PrintTo(const Report& report, std::ostream* out) {
  *out << report.function << ": " << report.description << ' ' << report.message;
}
}  // namespace host

// Matches an error report by its description.
inline testing::Matcher<host::Report> Says(const testing::Matcher<std::string>& description) {
  return AllOf(Field("description", &host::Report::description, description),
               Field("notify_editor", &host::Report::notify_editor, false));
}

// For what a test cannot go on without.
template <typename T>
T& required(T* pointer) {
  if (pointer == nullptr) {
    throw std::runtime_error("a required class or object is missing");
  }
  return *pointer;
}

// An engine with the plug-in's class in it, however the class got there.
struct Editor : host::Engine {
  const capi::ClassCreationRecord& callbacks() const {
    return required(classes.find(plugin_class)).record;
  }

  host::Object& create() { return required(objects.instantiate(plugin_class)); }

  std::string text_of(const host::Object& object) {
    host::HeldString text(values, "earlier text");
    capi::Bool is_valid = 0;
    callbacks().to_string(object.instance, &is_valid, text.get());
    EXPECT_EQ(is_valid, 1);
    return text.text();
  }
};

// A fresh engine and a fresh load of the built library. When it ends, the library must leave memory
// and nothing may remain: no leak, no violation, and no report or output that the test has not
// taken from the journal.
struct Load : Editor {
  ~Load() {
    objects.free_all();
    extension.reset();
    EXPECT_FALSE(host::SharedObject::is_in_memory(LIBRARY_PATH));
    EXPECT_THAT(take_problems(), IsEmpty());
    EXPECT_THAT(journal.output.take(), IsEmpty());
  }

  void open() {
    if (!extension->open()) {
      throw std::runtime_error("the library refused to start");
    }
  }

  // Starts the library as an editor does, and forgets the calls that this took.
  void start() {
    open();
    extension->initialize_from(0);
    journal.calls.take();
    journal.lookups.take();
  }

  // Takes a new instance through every callback that reaches the engine, and frees it.
  void use_an_instance() {
    host::Object& object = create();
    objects.enter_tree(object);
    EXPECT_THAT(objects.property_names(object), IsEmpty());
    EXPECT_EQ(text_of(object), "[Wrapped:0]");
    for (const uint32_t hint : {0U, 17U}) {
      host::HeldName name(values, "icon");
      host::HeldName class_name(values, "Resource");
      host::HeldString hint_string(values, "Texture2D");
      capi::PropertyRecord record{24, name.get(), class_name.get(), hint, hint_string.get(), 6};
      EXPECT_EQ(callbacks().validate_property(object.instance, &record), 1);
    }
    objects.free(object);
  }

  std::optional<host::Extension> extension{std::in_place, *this, LIBRARY_PATH};
};
