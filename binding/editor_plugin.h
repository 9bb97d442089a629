/*
 * Gives editor plugins written in this library their base class, which passes the engine's class
 * name on to Node.
 */
#pragma once

#include "binding/node.h"
#include "binding/string_name.h"

namespace binding {

class EditorPlugin : public Node {
 public:
  static const StringName& class_name() {
    static const StringName name(engine_class);
    return name;
  }

 protected:
  EditorPlugin() : Node(StringName(engine_class)) {}

 private:
  static constexpr const char* engine_class = "EditorPlugin";
};

}  // namespace binding
