/*
 * Stands for the engine's strings, names and variants: a slot holds a number, and a map leads from
 * it to the text and its reference count. construct() and copy() add a reference, release() drops
 * one and erases the value at zero, and leaks() lists what remains. An empty string or name holds
 * 0 and has no entry.
 */
#include "host/values.h"

#include <algorithm>

namespace host {
namespace {

using Kind = Slot::Kind;

constexpr uint64_t empty = 0;
// Numbers given out start at 0x10000, so neither marker can match a live value.
constexpr uint64_t released = 0xDEAD;

std::string name_of(Kind kind) {
  constexpr const char* names[] = {"String", "StringName", "variant"};
  return names[static_cast<int>(kind)];
}

// A variant fills all five words that it has in a double-precision engine.
void store(Slot slot, uint64_t number) {
  std::fill_n(slot.bits, slot.kind == Kind::variant ? 5 : 1, number);
}

}  // namespace

void Values::construct(Slot raw, const std::string& text) {
  const std::scoped_lock lock(mutex_);
  if (text.empty() && raw.kind != Kind::variant) {
    store(raw, empty);
    return;
  }
  const uint64_t number = number_for(raw.kind, text);
  // Making the name "a" twice gives one number with two references; making the string "a" twice
  // gives two numbers with one each.
  ++values_.try_emplace(number, Value{raw.kind, text}).first->second.references;
  store(raw, number);
}

void Values::copy(Slot raw, Slot source) {
  const std::scoped_lock lock(mutex_);
  if (Value* value = find(source, "copy")) {
    ++value->references;
  }
  // A dead source's number is copied as well, so a use of the copy is reported too.
  store(raw, *source.bits);
}

void Values::assign(Slot live, const std::string& text) {
  release(live);
  construct(live, text);
}

void Values::release(Slot slot) {
  const std::scoped_lock lock(mutex_);
  if (Value* value = find(slot, "release")) {
    if (--value->references == 0) {
      values_.erase(*slot.bits);
    }
    // A second release then finds no value and is reported.
    store(slot, released);
  }
}

std::string Values::text(Slot slot) {
  const std::scoped_lock lock(mutex_);
  const Value* value = find(slot, "use");
  return value != nullptr ? value->text : "";
}

std::vector<std::string> Values::leaks() const {
  const std::scoped_lock lock(mutex_);
  std::vector<std::string> leaks;
  for (const auto& [number, value] : values_) {
    leaks.insert(leaks.end(), static_cast<size_t>(value.references),
                 name_of(value.kind) + " \"" + value.text + '"');
  }
  return leaks;
}

// The caller must hold mutex_. A live number of another kind counts as dead.
Values::Value* Values::find(Slot slot, const std::string& use) {
  if (*slot.bits == empty && slot.kind != Kind::variant) {
    return nullptr;
  }
  const auto found = values_.find(*slot.bits);
  if (found == values_.end() || found->second.kind != slot.kind) {
    journal_.violations.add(use + " of a dead " + name_of(slot.kind));
    return nullptr;
  }
  return &found->second;
}

uint64_t Values::number_for(Kind kind, const std::string& text) {
  if (kind == Kind::name) {
    for (const auto& [number, value] : values_) {
      if (value.kind == Kind::name && value.text == text) {
        return number;
      }
    }
  }
  return next_number_++;
}

}  // namespace host
