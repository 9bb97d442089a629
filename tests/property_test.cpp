/*
 * Calls the registered property callbacks directly, with and without an instance. The library
 * offers no properties of its own, so lists come back empty and reads and writes are declined.
 * Validation is the one callback here that changes something, and only for one hint.
 */
#include "tests/support.h"

namespace {

using testing::Pair;

TEST(PropertyList, IsAnEmptyBlockThatGoesBackToTheAllocator) {
  Load load;
  load.start();
  void* instance = load.create().instance;

  uint32_t count = 99;
  const capi::PropertyRecord* first = load.callbacks().get_property_list(instance, &count);
  // The count pointer is optional. The second request also succeeds while the first array is still
  // out.
  const capi::PropertyRecord* second = load.callbacks().get_property_list(instance, nullptr);
  EXPECT_EQ(count, 0U);

  load.callbacks().free_property_list(nullptr, first);  // Without an instance, nothing is freed.
  // Even an empty list is a real block of 0 bytes, and each request gets its own.
  EXPECT_THAT(load.heap.blocks(), AllOf(Contains(Pair(first, 0)), Contains(Pair(second, 0))));
  load.callbacks().free_property_list(instance, first);
  load.callbacks().free_property_list(instance, second);
  // What remains is the instance's own block.
  EXPECT_THAT(load.heap.blocks(), SizeIs(1));
}

TEST(PropertyList, OfNoInstanceIsNull) {
  Load load;
  load.start();
  // The count must be overwritten with 0 even though there is no instance to ask.
  uint32_t count = 99;
  EXPECT_EQ(load.callbacks().get_property_list(nullptr, &count), nullptr);
  EXPECT_EQ(count, 0U);
  EXPECT_EQ(load.callbacks().get_property_list(nullptr, nullptr), nullptr);
}

TEST(PropertyValues, AreAllDeclined) {
  Load load;
  load.start();
  const capi::ClassCreationRecord& callbacks = load.callbacks();
  host::HeldName name(load.values, "name");
  host::HeldVariant value(load.values, "as it was");

  // The cast gives both elements one type, which the braced list needs. A live and a null instance
  // must answer alike.
  for (void* instance : {load.create().instance, static_cast<void*>(nullptr)}) {
    EXPECT_EQ(callbacks.set(instance, name.get(), value.get()), 0);
    EXPECT_EQ(callbacks.get(instance, name.get(), value.get()), 0);
    EXPECT_EQ(callbacks.property_can_revert(instance, name.get()), 0);
    EXPECT_EQ(callbacks.property_get_revert(instance, name.get(), value.get()), 0);
    // A declined read or revert must leave the caller's value alone.
    EXPECT_EQ(value.text(), "as it was");
  }
}

// With hint 17 the hint string becomes the class name, even when it is empty. Hints 16 and 18
// bracket the value, and 17 | 0x10000 (65553) shows that the whole number is compared, not its low
// bits.
TEST(PropertyValidation, ChangesOnlyTheClassNameOfHint17) {
  struct Case {
    bool has_instance;
    uint32_t hint;
    const char* hint_string;
    const char* class_name;
    const char* class_name_after;
  };
  const Case cases[] = {
      {true, 17, "Texture2D", "Resource", "Texture2D"},
      {true, 17, "Texture2D", "", "Texture2D"},
      {true, 17, "", "Resource", ""},
      {true, 0, "", "", ""},
      {true, 16, "Texture2D", "Resource", "Resource"},
      {true, 18, "Texture2D", "Resource", "Resource"},
      {true, 17 | 0x10000, "Texture2D", "Resource", "Resource"},
      {false, 17, "Texture2D", "Resource", "Resource"},
  };
  for (const Case& c : cases) {
    // The subtraction gives the row's index, which works only because c refers into the array.
    SCOPED_TRACE(&c - cases);
    Load load;
    load.start();
    host::HeldName name(load.values, "icon");
    host::HeldName class_name(load.values, c.class_name);
    host::HeldString hint_string(load.values, c.hint_string);
    // The record only points at the held values, so they are declared first and outlive it.
    capi::PropertyRecord record{24, name.get(), class_name.get(), c.hint, hint_string.get(), 6};

    void* instance = c.has_instance ? load.create().instance : nullptr;
    // The answer depends on the instance alone, not on whether the class name changed.
    EXPECT_EQ(load.callbacks().validate_property(instance, &record), c.has_instance);
    // Pointers and numbers stay as they were; the new class name is written into the StringName
    // that the record points to.
    EXPECT_THAT(record,
                testing::FieldsAre(24, name.get(), class_name.get(), c.hint, hint_string.get(), 6));
    EXPECT_EQ(name.text(), "icon");
    EXPECT_EQ(class_name.text(), c.class_name_after);
    EXPECT_EQ(hint_string.text(), c.hint_string);
  }
}

}  // namespace
