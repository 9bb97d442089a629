/*
 * Gives the engine's strings C++ value semantics, through the function pointers in `engine`, which
 * must be loaded before any call that needs them. Zero bits mean that nothing is held: default
 * construction and moves make no engine call, and release() skips such a value.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "binding/engine.h"

namespace binding {

// Owns one reference to an engine string.
class String {
 public:
  String() = default;
  String(const char* latin1) { engine.string_new_with_latin1_chars(&value_, latin1); }
  String(const String& other) { copy_from(other); }
  String(String&& other) noexcept { std::swap(value_, other.value_); }
  ~String() { release(); }

  String& operator=(const String& other) {
    // Without this test, self-assignment would destroy the value and then copy from it.
    if (this != &other) {
      release();
      copy_from(other);
    }
    return *this;
  }

  String& operator=(String&& other) noexcept {
    // The old value moves to `other`, whose destructor releases it.
    std::swap(value_, other.value_);
    return *this;
  }

  // The decimal text of a number.
  static String num_int64(int64_t number) {
    // The engine reads arguments through pointers and takes the base as 64 bits, hence these typed
    // locals.
    const int64_t base = 10;
    const capi::Bool capitals = false;
    const void* arguments[] = {&number, &base, &capitals};
    String text;
    engine.string_num_int64(nullptr, arguments, &text.value_, 3);
    return text;
  }

  friend String operator+(const String& left, const String& right) {
    String sum;
    engine.string_add(&left.value_, &right.value_, &sum.value_);
    return sum;
  }

  // A string that the engine owns, in place.
  static String& borrow(capi::String* value) { return *reinterpret_cast<String*>(value); }

  capi::String* c_value() { return &value_; }
  const capi::String* c_value() const { return &value_; }

 private:
  void copy_from(const String& other) {
    const void* arguments[] = {&other.value_};
    engine.string_copy(&value_, arguments);
  }

  void release() {
    if (value_.bits != 0) {
      engine.string_destroy(&value_);
    }
  }

  capi::String value_{};
};

static_assert(sizeof(String) == sizeof(capi::String), "borrow() takes one for the other");

}  // namespace binding
