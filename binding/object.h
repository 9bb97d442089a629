#pragma once

#include <cstdint>

#include "binding/wrapped.h"

namespace binding {

class Object : public Wrapped {
 public:
  // Ties the instance to its engine object and tells the object so. This makes virtual calls, so it
  // has to wait until the most derived constructor has returned.
  void post_initialize();

 protected:
  using Wrapped::Wrapped;

 private:
  // If the engine has no such method, the first call reports that and no call sends anything.
  void notification(int64_t what, capi::Bool reversed);
};

}  // namespace binding
