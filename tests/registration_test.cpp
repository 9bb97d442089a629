/*
 * Checks what the library hands to the engine when its class is registered, and how that
 * registration ends. The first tests inspect the creation record and the virtual lookup. The later
 * ones call the level functions directly, because registration is tied to how often level 3 has
 * come up and gone down.
 */
#include <array>
#include <bit>

#include "tests/support.h"

namespace {

TEST(Registration, HandsTheEngineAnExposedEditorPlugin) {
  Load load;
  load.start();
  const host::ExtensionClass& registered = required(load.classes.find(plugin_class));
  EXPECT_EQ(registered.parent, "EditorPlugin");
  EXPECT_EQ(registered.library, load.extension->handle());
  EXPECT_EQ(load.values.text(static_cast<capi::StringName*>(registered.record.class_user_data)),
            plugin_class);

  // bit_cast compiles only if the record is exactly 160 bytes, that is 20 words of 8.
  const auto words = std::bit_cast<std::array<uint64_t, 20>>(registered.record);
  EXPECT_EQ(words[0], 0x010000U) << "not virtual, not abstract, exposed, and zero padding";
  std::vector<size_t> null_offsets;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == 0) {
      // Word 10, for example, is offset 80. Filling in or clearing a callback changes this list.
      null_offsets.push_back(8 * i);
    }
  }
  EXPECT_THAT(null_offsets, ElementsAre(80, 88, 128, 136, 144));
}

TEST(Registration, BindsEnterTreeAndNoOtherVirtual) {
  Load load;
  load.start();
  const auto get_virtual = [&](const char* name) {
    // The temporary name lasts until the call has returned.
    return load.callbacks().get_virtual(load.callbacks().class_user_data,
                                        host::HeldName(load.values, name).get());
  };
  EXPECT_NE(get_virtual("_enter_tree"), nullptr);
  // Near misses in case and length show that the whole name must match.
  for (const char* other : {"_exit_tree", "_ready", "_Enter_tree", "_enter_tree_", ""}) {
    EXPECT_EQ(get_virtual(other), nullptr) << other;
  }
}

TEST(Registration, ALookUpAfterTeardownReportsTheClassAsMissing) {
  Load load;
  load.start();
  // A copy, because callbacks() throws once the class is gone. The library is still loaded, so the
  // function pointers remain valid.
  const capi::ClassCreationRecord stale = load.callbacks();
  load.extension->deinitialize(3);

  host::HeldName name(load.values, "_enter_tree");
  EXPECT_EQ(stale.get_virtual(stale.class_user_data, name.get()), nullptr);
  EXPECT_THAT(load.journal.reports.take(), ElementsAre(Says(HasSubstr("doesn't exist"))));
}

TEST(Registration, TwiceOverKeepsEnterTreeAndIsUndoneOnce) {
  Load load;
  load.start();
  // Level 3 is now up twice: once from start and once from here.
  load.extension->initialize(3);
  EXPECT_THAT(load.journal.reports.take(), ElementsAre(Says(HasSubstr("registered already"))));

  load.extension->deinitialize(3);  // The level came up twice, so the class stays.
  load.objects.enter_tree(load.create());
  EXPECT_THAT(load.journal.output.take(), ElementsAre(working));

  load.extension->deinitialize(3);
  // The count went 2, 1, 0, and only the step to 0 unregisters the class.
  EXPECT_THAT(load.journal.calls.take(), Contains("classdb_unregister_extension_class").Times(1));
}

}  // namespace
