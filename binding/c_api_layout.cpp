// The library and the stand-in host share c_api.h, so a slip in a layout would pass every test and
// then crash the editor. These are the engine's own numbers.
#include "binding/c_api.h"

namespace binding::capi {

// Bool has to be one byte: the three flags at the head of ClassCreationRecord sit side by side,
// and a wider type would move the last two.
static_assert(sizeof(Bool) == 1 && sizeof(Level) == 4 && sizeof(Compatibility) == 8);
static_assert(sizeof(Type) == 4 && sizeof(Operator) == 4 && sizeof(ConstructorIndex) == 4);

// Both are one pointer-sized word, so a pointer to either can stand in an argument array without
// conversion.
static_assert(sizeof(String) == 8);
static_assert(sizeof(StringName) == 8);
// Five words of 8 bytes make 40, the double-precision size. An ordinary engine uses the first 24
// bytes and leaves the rest alone, so one buffer serves both.
static_assert(sizeof(Variant) == 40 && alignof(Variant) == 8);

// `type` ends at 4 and `name` needs alignment to 8, so 4 bytes of padding follow it, and again
// after `hint`. `usage` ends at 44, rounded up to 48. That size is also the step between records
// when the engine walks a property array.
static_assert(sizeof(PropertyRecord) == 48);
static_assert(offsetof(PropertyRecord, type) == 0);
static_assert(offsetof(PropertyRecord, name) == 8);
static_assert(offsetof(PropertyRecord, class_name) == 16);
static_assert(offsetof(PropertyRecord, hint) == 24);
static_assert(offsetof(PropertyRecord, hint_string) == 32);
static_assert(offsetof(PropertyRecord, usage) == 40);

static_assert(sizeof(BindingCallbacks) == 24);
static_assert(offsetof(BindingCallbacks, create) == 0);
static_assert(offsetof(BindingCallbacks, free) == 8);
static_assert(offsetof(BindingCallbacks, reference) == 16);

// Eight bytes of flags and padding plus 19 pointers of 8 bytes make 160. Swapping two pointers
// would leave the size as it is, so each offset is pinned as well.
static_assert(sizeof(ClassCreationRecord) == 160);
static_assert(offsetof(ClassCreationRecord, is_virtual) == 0);
static_assert(offsetof(ClassCreationRecord, is_abstract) == 1);
static_assert(offsetof(ClassCreationRecord, is_exposed) == 2);
static_assert(offsetof(ClassCreationRecord, padding) == 3);
static_assert(offsetof(ClassCreationRecord, set) == 8);
static_assert(offsetof(ClassCreationRecord, get) == 16);
static_assert(offsetof(ClassCreationRecord, get_property_list) == 24);
static_assert(offsetof(ClassCreationRecord, free_property_list) == 32);
static_assert(offsetof(ClassCreationRecord, property_can_revert) == 40);
static_assert(offsetof(ClassCreationRecord, property_get_revert) == 48);
static_assert(offsetof(ClassCreationRecord, validate_property) == 56);
static_assert(offsetof(ClassCreationRecord, notification) == 64);
static_assert(offsetof(ClassCreationRecord, to_string) == 72);
// The unused slots count too: dropping one would move `create_instance` and everything after it by
// 8 bytes.
static_assert(offsetof(ClassCreationRecord, reference) == 80);
static_assert(offsetof(ClassCreationRecord, unreference) == 88);
static_assert(offsetof(ClassCreationRecord, create_instance) == 96);
static_assert(offsetof(ClassCreationRecord, free_instance) == 104);
static_assert(offsetof(ClassCreationRecord, recreate_instance) == 112);
static_assert(offsetof(ClassCreationRecord, get_virtual) == 120);
static_assert(offsetof(ClassCreationRecord, get_virtual_call_data) == 128);
static_assert(offsetof(ClassCreationRecord, call_virtual_with_data) == 136);
static_assert(offsetof(ClassCreationRecord, get_rid) == 144);
static_assert(offsetof(ClassCreationRecord, class_user_data) == 152);

// Three numbers end at 12, and padding brings the pointer to 16.
static_assert(sizeof(Version) == 24);
static_assert(offsetof(Version, major) == 0);
static_assert(offsetof(Version, minor) == 4);
static_assert(offsetof(Version, patch) == 8);
static_assert(offsetof(Version, text) == 16);

// 4 + 4 + 40 puts `print_error` at 48. The size covers only the part of the table that is
// declared.
static_assert(sizeof(LegacyTable) == 56);
static_assert(offsetof(LegacyTable, major) == 0);
static_assert(offsetof(LegacyTable, minor) == 4);
static_assert(offsetof(LegacyTable, print_error) == 48);

static_assert(sizeof(InitializationRecord) == 32);
static_assert(offsetof(InitializationRecord, minimum_level) == 0);
static_assert(offsetof(InitializationRecord, user_data) == 8);
static_assert(offsetof(InitializationRecord, initialize) == 16);
static_assert(offsetof(InitializationRecord, deinitialize) == 24);

}  // namespace binding::capi
