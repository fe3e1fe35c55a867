/*
 * Checks that SafeInvoke calls a callback with its arguments when there is one and does nothing
 * otherwise, for standard functions and engine delegates alike.
 */
#include "foundation/ToolStaticInterface.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "tests/foundation/FoundationFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using foundationtest::FoundationTest;
using ToolStaticInterfaceTest = FoundationTest;

TEST_F(ToolStaticInterfaceTest, CallsOnlyPresentCallbacks) {
    std::vector<std::string> calls;
    // Calling an empty std::function directly would throw std::bad_function_call, so getting past
    // these two lines is the check.
    ToolStaticInterface::SafeInvoke(std::function<void()>{});
    ToolStaticInterface::SafeInvoke(std::function<void(bool)>{}, true);
    ToolStaticInterface::SafeInvoke(std::function<void()>([&] { calls.push_back("plain"); }));
    ToolStaticInterface::SafeInvoke(std::function<void(bool)>([&](bool v) { calls.push_back(v ? "yes" : "no"); }),
                                    false);

    // A delegate whose receiver is gone is not present any more.
    engine::GameObject* owner = engine::GameObject::Create("owner");
    auto onDone = engine::Delegate<int>::Bind(owner->transform(), "OnDone",
                                              [&](int v) { calls.push_back("done " + std::to_string(v)); });
    ToolStaticInterface::SafeInvoke(onDone, 1);
    // The delegate is tied to the owner's transform and stops counting as present right after
    // Destroy, with no frame in between.
    engine::Destroy(owner);
    ToolStaticInterface::SafeInvoke(onDone, 2);

    // Comparing the whole list also proves that "done 2" never arrived.
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "no", "done 1"}));
}

} // namespace
