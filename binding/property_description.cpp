/*
 * Converts between property records, which only point to their values, and descriptions that own
 * them.
 */
#include "binding/property_description.h"

namespace binding {

PropertyDescription PropertyDescription::read_from(const capi::PropertyRecord& record) {
  constexpr uint32_t resource_type_hint = 17;
  PropertyDescription description{
      .type = record.type,
      .name = StringName::borrow(record.name),
      .class_name = {},
      .hint = record.hint,
      .hint_string = String::borrow(record.hint_string),
      .usage = record.usage,
  };
  // With hint 17 and the hint string "Texture2D", the class name becomes "Texture2D", whatever the
  // record says.
  description.class_name = record.hint == resource_type_hint
                               ? StringName(description.hint_string)
                               : StringName::borrow(record.class_name);
  return description;
}

void PropertyDescription::write_to(capi::PropertyRecord& record) const {
  record.type = type;
  // borrow() treats the record's slot as a StringName, so this assigns over the engine's own
  // value, which must be live.
  StringName::borrow(record.name) = name;
  record.hint = hint;
  String::borrow(record.hint_string) = hint_string;
  record.usage = usage;
  StringName::borrow(record.class_name) = class_name;
}

capi::PropertyRecord PropertyDescription::view() {
  return {type, name.c_value(), class_name.c_value(), hint, hint_string.c_value(), usage};
}

}  // namespace binding
