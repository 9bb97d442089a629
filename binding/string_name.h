/*
 * Gives interned engine names the same ownership scheme as String: zero bits hold nothing, copies
 * ask the engine for a reference, and moves swap. Copies and conversions from String go through
 * construct(), with function pointers from `engine`, so the engine must be loaded before any name
 * but a default one is made.
 */
#pragma once

#include <cstddef>
#include <utility>

#include "binding/engine.h"
#include "binding/string.h"

namespace binding {

// Owns one reference to an interned engine name. Comparing and hashing never call the engine.
class StringName {
 public:
  StringName() = default;

  explicit StringName(const char* latin1) {
    // Not static: the engine must not keep pointing at characters that vanish when the library is
    // unloaded.
    engine.string_name_new_with_latin1_chars(&value_, latin1, /*is_static=*/false);
  }

  explicit StringName(const String& text) { construct(engine.name_from_string, text.c_value()); }
  StringName(const StringName& other) { construct(engine.name_copy, &other.value_); }
  StringName(StringName&& other) noexcept { std::swap(value_, other.value_); }
  ~StringName() { release(); }

  StringName& operator=(const StringName& other) {
    if (this != &other) {
      release();
      construct(engine.name_copy, &other.value_);
    }
    return *this;
  }

  StringName& operator=(StringName&& other) noexcept {
    std::swap(value_, other.value_);
    return *this;
  }

  // Interning gives equal texts the same bits, so this compares texts without reading them.
  bool operator==(const StringName& other) const { return value_.bits == other.value_.bits; }

  struct Hash {
    size_t operator()(const StringName& name) const noexcept { return name.value_.bits; }
  };

  String to_string() const {
    const void* arguments[] = {&value_};
    String text;
    engine.string_from_name(text.c_value(), arguments);
    return text;
  }

  // A name that the engine owns, in place.
  static StringName& borrow(capi::StringName* value) {
    return *reinterpret_cast<StringName*>(value);
  }
  static const StringName& borrow(const capi::StringName* value) {
    return *reinterpret_cast<const StringName*>(value);
  }

  capi::StringName* c_value() { return &value_; }
  const capi::StringName* c_value() const { return &value_; }

 private:
  void construct(capi::Constructor constructor, const void* source) {
    // A constructor expects an array of argument pointers; the address of the single pointer
    // serves as an array of one.
    constructor(&value_, &source);
  }

  void release() {
    if (value_.bits != 0) {
      engine.name_destroy(&value_);
    }
  }

  capi::StringName value_{};
};

static_assert(sizeof(StringName) == sizeof(capi::StringName), "borrow() takes one for the other");

}  // namespace binding
