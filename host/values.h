#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "binding/c_api.h"
#include "host/journal.h"

namespace host {

namespace capi = binding::capi;

// The place of a string, a name or a variant.
struct Slot {
  enum class Kind { string, name, variant };

  Slot(const capi::String* value) : Slot(Kind::string, &value->bits) {}
  Slot(const capi::StringName* value) : Slot(Kind::name, &value->bits) {}
  Slot(const capi::Variant* value) : Slot(Kind::variant, value->storage) {}
  Slot(Kind kind, const void* address)
      : kind(kind), bits(static_cast<uint64_t*>(const_cast<void*>(address))) {}

  Kind kind;
  uint64_t* bits;
};

// The engine's strings, names and variants, each a counted reference to a text. A slot holds a
// number that is never given out again, so a dead value cannot pass for a live one.
class Values {
 public:
  explicit Values(Journal& journal) : journal_(journal) {}

  void construct(Slot raw, const std::string& text);
  void copy(Slot raw, Slot source);
  void assign(Slot live, const std::string& text);
  void release(Slot slot);
  std::string text(Slot slot);

  // One line for each reference that is still held.
  std::vector<std::string> leaks() const;

 private:
  struct Value {
    Slot::Kind kind;
    std::string text;
    int references = 0;
  };

  // Null for an empty value, and for a dead one, which is a violation.
  Value* find(Slot slot, const std::string& use);
  uint64_t number_for(Slot::Kind kind, const std::string& text);

  Journal& journal_;
  mutable std::mutex mutex_;
  std::map<uint64_t, Value> values_;
  uint64_t next_number_ = 0x10000;
};

// A value that the host holds, to pass to the library.
template <typename CValue>
class Held {
 public:
  Held(Values& values, const std::string& text) : values_(values) {
    values_.construct(&value_, text);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { values_.release(&value_); }

  CValue* get() { return &value_; }
  std::string text() const { return values_.text(&value_); }

 private:
  Values& values_;
  CValue value_{};
};

using HeldString = Held<capi::String>;
using HeldName = Held<capi::StringName>;
using HeldVariant = Held<capi::Variant>;

}  // namespace host
