#pragma once

#include "binding/object.h"

namespace binding {

class Node : public Object {
 public:
  // The engine calls an override only once ClassDB::bind_virtual_method has bound it.
  virtual void _enter_tree() {}

 protected:
  using Object::Object;
};

}  // namespace binding
