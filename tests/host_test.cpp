/*
 * Checks the test engine itself, without loading the library. Each table row commits one wrong act
 * on a new engine and names the problem text that must result. The other tests depend on this,
 * because they treat an empty problem list as proof of correct behaviour.
 */
#include <functional>

#include "host/interface.h"
#include "tests/support.h"

namespace {

// Calls an interface function as a library would.
template <typename Function, typename... Arguments>
auto call(Function capi::Interface::*, const char* name, Arguments... arguments) {
  // The unnamed member pointer serves only to deduce the function's type; the name alone decides
  // which function is fetched, so the two must agree.
  return reinterpret_cast<Function>(host::entry_argument()(name))(arguments...);
}

struct Misdeed {
  const char* problem;
  std::function<void(host::Engine&)> commit;
};

const Misdeed misdeeds[] = {
    {"leaked block of 0 bytes", [](host::Engine& engine) { engine.heap.allocate(0); }},
    {"release of a block that is not allocated",
     [](host::Engine& engine) {
       // The first free balances the allocation, so only the second one is a problem and no leak
       // is added.
       void* block = engine.heap.allocate(8);
       engine.heap.free(block);
       engine.heap.free(block);
     }},
    {"leaked String \"overwritten\"",
     [](host::Engine& engine) {
       // The holder releases whatever the slot contains at the end, which is "new"; the text it
       // replaced has no owner left.
       host::HeldString string(engine.values, "overwritten");
       engine.values.construct(string.get(), "new");
     }},
    {"release of a dead StringName",
     [](host::Engine& engine) {
       // The name is released by hand and again by its holder, while other_reference still holds
       // the same text.
       const host::HeldName other_reference(engine.values, "shared");
       host::HeldName name(engine.values, "shared");
       engine.values.release(name.get());
     }},
    {"release of a dead variant",
     [](host::Engine& engine) {
       // Assigning does not count as constructing, so the release is still reported.
       capi::Variant never_constructed{};
       engine.values.assign(&never_constructed, "result");
       engine.values.release(&never_constructed);
     }},
    {"wrong compatibility number for print",
     [](host::Engine& engine) {
       // The cast turns 2648703342 into -1646263954, which the engine must not accept as the same
       // number.
       call(&capi::Interface::variant_get_ptr_utility_function, "variant_get_ptr_utility_function",
            host::HeldName(engine.values, "print").get(), static_cast<int32_t>(2648703342U));
     }},
    {"use of a stale library handle",
     [](host::Engine& engine) {
       capi::Library* handle = engine.classes.new_handle();
       engine.classes.free_handle(handle);
       engine.classes.add("Late", {handle, "EditorPlugin", {}});
     }},
    {"class Forgotten outlives its library",
     [](host::Engine& engine) {
       capi::Library* handle = engine.classes.new_handle();
       engine.classes.add("Forgotten", {handle, "EditorPlugin", {}});
       engine.classes.free_handle(handle);
     }},
    {"error report: Class Unknown is not registered by this library.",
     [](host::Engine& engine) {
       engine.classes.check_owner("Unknown", engine.classes.new_handle());
     }},
    {"use of a null or freed object",
     [](host::Engine& engine) {
       call(&capi::Interface::object_set_instance_binding, "object_set_instance_binding", nullptr,
            engine.classes.new_handle(), nullptr, nullptr);
     }},
};

TEST(Host, NoticesEachMisdeed) {
  for (const Misdeed& misdeed : misdeeds) {
    // A new engine for each row keeps problems from carrying over, and ElementsAre also rejects
    // any side effect that adds a second one.
    host::Engine engine;
    misdeed.commit(engine);
    EXPECT_THAT(engine.take_problems(), ElementsAre(misdeed.problem));
  }
}

}  // namespace
