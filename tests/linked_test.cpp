// The library's code, linked in, in states that the engine cannot bring about from outside.
#include "binding/class_db.h"
#include "binding/recreate_list.h"
#include "binding/startup.h"
#include "host/interface.h"
#include "src/my_editor_plugin_base.h"
#include "tests/support.h"

extern "C" capi::Entry my_library_init;

namespace {

using namespace binding;

// Linked in, the library's statics last until the process ends, so their engine is never destroyed.
Editor& immortal_editor() {
  // A static local runs the set-up once, on first use, and every later test shares the result.
  static Editor* const editor = [] {
    auto* started = new Editor;
    capi::InitializationRecord record{};
    EXPECT_TRUE(my_library_init(host::entry_argument(), started->classes.new_handle(), &record));
    // Only level 3 is brought up, because that is where the plug-in's class is registered.
    record.initialize(record.user_data, 3);
    started->objects.free(started->create());  // Builds the statics, which would look like leaks.
    return started;
  }();
  return *editor;
}

// Gives each test a new plug-in instance on the shared engine. Since that engine is never
// destroyed, TearDown does the checks that an engine's end would otherwise allow: no violations,
// no untaken reports, and exactly the held values that were there before.
class Linked : public testing::Test {
 protected:
  void TearDown() override {
    // Objects go first, because their instances hold values that would otherwise count as leaks
    // below.
    editor.objects.free_all();
    EXPECT_THAT(editor.journal.violations.take(), IsEmpty());
    EXPECT_THAT(editor.journal.reports.take(), IsEmpty());
    EXPECT_EQ(editor.leaks(), expected_held);
  }

  Editor& editor = immortal_editor();
  // Members are initialised in this order, so the snapshot is taken before the test's own object
  // exists. Moving it below object would hide a leak of that object.
  std::vector<std::string> expected_held = editor.leaks();
  host::Object& object = editor.create();
  // The engine keeps the instance as an untyped pointer; the cast is valid because the block holds
  // exactly this class.
  MyEditorPluginBase& plugin = *static_cast<MyEditorPluginBase*>(object.instance);
  PropertyList& list = plugin.owned_properties();
};

// Builds an entry with type 24, hint 17 and usage 6, the values that the record test reads back.
PropertyDescription property(const char* name) {
  return {24, StringName(name), StringName("Resource"), 17, String("Texture2D"), 6};
}

TEST_F(Linked, AListThatWasNotFreedIsRefusedWithACountOfZero) {
  ASSERT_TRUE(list.push_back(property("icon")));
  // Starting from 99 shows that the refusal really writes 0. The next call passes no count at all
  // and must be refused in the same way.
  uint32_t count = 99;
  EXPECT_EQ(editor.callbacks().get_property_list(&plugin, &count), nullptr);
  EXPECT_EQ(count, 0U);
  EXPECT_EQ(editor.callbacks().get_property_list(&plugin, nullptr), nullptr);

  const auto refusal =
      testing::FieldsAre("Condition \"!plist_cpp.is_empty()\" is true. Returning: nullptr",
                         "Internal error, property list was not freed by engine!",
                         "get_property_list_bind", "src/my_editor_plugin_base", 9, false);
  EXPECT_THAT(editor.journal.reports.take(), ElementsAre(refusal, refusal));
  EXPECT_FALSE(list.is_empty());  // It is left for the destructor to release.
}

TEST_F(Linked, RecordsPointIntoTheListUntilTheArrayComesBack) {
  ASSERT_TRUE(list.push_back(property("first")));
  ASSERT_TRUE(list.push_back(property("second")));
  // Drops the calls made by filling the list, so only the conversion is measured.
  editor.journal.calls.take();

  uint32_t count = 0;
  const capi::PropertyRecord* array = list.to_records(&count);
  ASSERT_EQ(count, 2U);
  // One allocation for the array and no copies of names or strings: the records borrow them from
  // the list, which must therefore outlive the array.
  EXPECT_THAT(editor.journal.calls.take(), ElementsAre("mem_alloc"));
  EXPECT_EQ(editor.values.text(array[0].name), "first");
  EXPECT_EQ(editor.values.text(array[1].name), "second");
  EXPECT_EQ(editor.values.text(array[1].class_name), "Resource");
  EXPECT_EQ(editor.values.text(array[1].hint_string), "Texture2D");
  EXPECT_EQ(std::tuple(array[1].type, array[1].hint, array[1].usage), std::tuple(24U, 17U, 6U));

  editor.callbacks().free_property_list(&plugin, array);
  // Each entry releases its hint string, its two names and its block. The first push took two
  // blocks, the second took one and the array one more, which makes the four frees.
  EXPECT_THAT(editor.journal.calls.take(),
              ElementsAre("String.destroy", "StringName.destroy", "StringName.destroy", "mem_free",
                          "String.destroy", "StringName.destroy", "StringName.destroy", "mem_free",
                          "mem_free", "mem_free"));
  // The emptied list can be asked for again; a leftover entry would have caused a refusal.
  EXPECT_THAT(editor.objects.property_names(object), IsEmpty());
}

TEST_F(Linked, TheListSurvivesEachAllocationFailingInTurn) {
  // The first push into an empty list allocates twice, so failing number 1 and then number 2
  // covers both steps.
  for (const int nth : {1, 2}) {
    editor.heap.fail_allocation(nth);
    EXPECT_FALSE(list.push_back(property("icon")));
    EXPECT_TRUE(list.is_empty());
  }
  ASSERT_TRUE(list.push_back(property("icon")));
  // The list is already filled, so the next allocation is the record array.
  editor.heap.fail_allocation(1);
  uint32_t count = 99;
  EXPECT_EQ(list.to_records(&count), nullptr);
  EXPECT_EQ(count, 0U);
  // Two reports come from the failed pushes and one from the failed array.
  EXPECT_THAT(editor.journal.reports.take(), AllOf(SizeIs(3), testing::Each(Says(out_of_memory))));
}

TEST_F(Linked, ConstructionTakesOnlyItsOwnMostRecentRecreateRecord) {
  // Storage on the stack lets the test choose the address that construction looks for.
  alignas(MyEditorPluginBase) std::byte block[sizeof(MyEditorPluginBase)];
  capi::Object* adopted = editor.objects.construct("EditorPlugin").handle();
  // Two records name the same block but different engine objects, so adopting the wrong one is
  // visible. The third is keyed by its own address, which no instance can have.
  RecreateRecord older{block, object.handle()};
  RecreateRecord own{block, adopted};
  RecreateRecord other{&other, object.handle()};
  for (RecreateRecord* record : {&older, &own, &other}) {
    // Linking puts the newest record in front, which gives other, own, older.
    link_recreate_record(*record);
  }

  EXPECT_NE(&editor.create(), &object) << "no record names this one";
  // Construction must pass over other, whose key differs, and take own rather than older.
  auto* recreated = new (block) MyEditorPluginBase;
  EXPECT_EQ(recreated->engine_object(), adopted);
  // Placement new has no matching delete here, so the destructor is called by hand.
  recreated->~MyEditorPluginBase();

  // Taking own out of the middle joins its neighbours.
  EXPECT_EQ(other.next, &older);
  // These records live on the stack, so they must all be out of the shared list before the test
  // returns.
  EXPECT_EQ(unlink_recreate_record(&other), &other);
  EXPECT_EQ(unlink_recreate_record(block), &older);
  EXPECT_EQ(unlink_recreate_record(block), nullptr);
}

TEST_F(Linked, RecreationLeavesNothingPendingWithOrWithoutABlock) {
  capi::Object* bare = editor.objects.construct("EditorPlugin").handle();
  // Makes the instance block fail, so re-creation has nothing to construct in.
  editor.heap.fail_allocation(1);
  EXPECT_EQ(editor.callbacks().recreate_instance(nullptr, bare), nullptr);
  EXPECT_THAT(editor.journal.reports.take(), ElementsAre(Says(out_of_memory)));
  // The failed allocation gave a null block; a record left behind under that key would be found
  // here.
  EXPECT_EQ(unlink_recreate_record(nullptr), nullptr);

  const void* instance = editor.callbacks().recreate_instance(nullptr, bare);
  ASSERT_NE(instance, nullptr);
  // Construction has already consumed the record for this block.
  EXPECT_EQ(unlink_recreate_record(instance), nullptr);
}

TEST_F(Linked, EveryInstanceAnswersTheSameCopyOfTheClassName) {
  // Compares addresses, not text: instances share one stored name, and it is a different object
  // from the one class_name returns.
  const StringName* name = plugin.get_extension_class_name();
  const auto* other = static_cast<MyEditorPluginBase*>(editor.create().instance);
  EXPECT_EQ(other->get_extension_class_name(), name);
  EXPECT_NE(name, &MyEditorPluginBase::class_name());
}

TEST_F(Linked, AVirtualIsBoundOnceAndOnlyToAKnownClass) {
  // A call that does nothing, so a binding that wrongly replaced the real one would silence the
  // print at the end.
  const capi::VirtualCall nothing = [](void*, capi::Arguments, void*) {};
  const StringName name("_enter_tree");
  ClassDB::bind_virtual_method(StringName("Unknown"), name, nothing);
  ClassDB::bind_virtual_method(MyEditorPluginBase::class_name(), name, nothing);
  EXPECT_THAT(editor.journal.reports.take(),
              ElementsAre(Says(HasSubstr("doesn't exist")), Says(HasSubstr("already bound"))));

  editor.objects.enter_tree(object);
  EXPECT_THAT(editor.journal.output.take(), ElementsAre(working));
}

TEST_F(Linked, ClassesInheritVirtualsAndGoDownInReverseAfterTheTerminator) {
  // Static, so that the captureless lambdas below can use these names and the event list.
  static const StringName child("Child");
  static const StringName grandchild("Grandchild");
  static std::vector<std::string> events;
  capi::InitializationRecord levels{};
  // A second start-up on the same engine and library handle, with a record of its own.
  Startup startup(host::entry_argument(), engine.library, &levels);
  startup.set_initializer([](ModuleInitializationLevel) {
    static constexpr capi::BindingCallbacks none{};
    // Child derives from the plug-in's class and Grandchild from Child, so _enter_tree has to be
    // found two steps up.
    ClassDB::register_class({child, none, MyEditorPluginBase::class_name(), {}, [] {}});
    ClassDB::register_class({grandchild, none, child, {}, [] {}});
  });
  startup.set_terminator([](ModuleInitializationLevel level) {
    events.push_back("terminator " + std::to_string(level));
  });
  ASSERT_TRUE(startup.init());
  // Level 2 keeps these classes apart from the plug-in's own, which stays registered at level 3.
  levels.initialize(levels.user_data, 2);

  const capi::ClassCreationRecord record = required(editor.classes.find("Grandchild")).record;
  EXPECT_NE(record.get_virtual(record.class_user_data, StringName("_enter_tree").c_value()),
            nullptr);

  // Runs before each interface call. Grandchild is still present at the first unregistration and
  // gone at the second, which proves that it goes before its parent.
  editor.settings.before_call = [&](const std::string& function) {
    if (function == "classdb_unregister_extension_class") {
      events.push_back(editor.classes.find("Grandchild") != nullptr ? "both there" : "child left");
    }
  };
  levels.deinitialize(levels.user_data, 2);
  // The terminator still runs for this level, but no class is unregistered.
  levels.deinitialize(levels.user_data, 1);  // It never came up.
  // The hook captured this fixture, and the engine outlives it.
  editor.settings.before_call = nullptr;
  EXPECT_THAT(events, ElementsAre("terminator 2", "both there", "child left", "terminator 1"));
  EXPECT_NE(editor.classes.find(plugin_class), nullptr);

  // Each name stays in its static and in ClassDB's map of binding callbacks, and nowhere else.
  expected_held.insert(expected_held.end(), 2, "StringName \"Child\"");
  // The snapshot was taken before these statics were built, so the four references are added for
  // TearDown.
  expected_held.insert(expected_held.end(), 2, "StringName \"Grandchild\"");
}

}  // namespace
