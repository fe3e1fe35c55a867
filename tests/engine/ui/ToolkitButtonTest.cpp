/*
 * Checks that a button passes on the press, release and click of its tap item, and when it must
 * stay silent. Each button writes its three events under its own name to the inherited trace, so
 * the trace shows both which button was reached and in what order its events came.
 */
#include "UiFixture.h"

#include "engine/ui/ToolkitButton.h"

namespace uitest {
namespace {

using engine::ToolkitButton;

class ToolkitButtonTest : public UiTest {
protected:
    ToolkitButton* MakeButton(const std::string& name, engine::Vector3 position) {
        auto* button = MakeBox(name, position, {1, 1, 0})->AddComponent<ToolkitButton>();
        button->onPress += Recorder<ToolkitButton*>(button, name + " press");
        button->onRelease += Recorder<ToolkitButton*>(button, name + " release");
        button->onClick += Recorder<ToolkitButton*>(button, name + " click");
        return button;
    }
};

TEST_F(ToolkitButtonTest, ForwardsPressReleaseAndClickOfItsTapItem) {
    ToolkitButton* button = MakeButton("ok", {0, 0, 0});
    // No tap item was added by hand, so the button has to provide one itself.
    ASSERT_NE(button->tapItem(), nullptr);
    Touch(0, ScreenAt(0, 0), engine::PointerPhase::Down);
    EXPECT_TRUE(button->isPressed());
    Touch(0, ScreenAt(0, 0), engine::PointerPhase::Up);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(trace, (Strings{"ok press", "ok release", "ok click"}));
}

// A button that is not interactable lets the tap through to what lies behind it, including taps on a child's
// collider; made interactable again it clicks.
TEST_F(ToolkitButtonTest, NotInteractableButtonGetsNoTapAndDoesNotSwallowIt) {
    // The camera looks from z = -10, so z = 1 puts this button farther away, covered by the front
    // one.
    MakeButton("behind", {0, 0, 1});
    ToolkitButton* front = MakeButton("front", {0, 0, 0});
    engine::GameObject* child = MakeBox("child", {2, 0, 0}, {1, 1, 0});
    child->transform()->SetParent(front->transform());
    // The child is inactive while the button is switched off and active again before the taps, so
    // its collider must be covered even then.
    child->SetActive(false);
    front->SetInteractable(false);
    EXPECT_FALSE(front->interactable());
    child->SetActive(true);

    TapAt(ScreenAt(0, 0));
    // The button behind ends at x = 0.5, so this tap adds nothing unless the child wrongly takes
    // it.
    TapAt(ScreenAt(2, 0));
    EXPECT_EQ(trace, (Strings{"behind press", "behind release", "behind click"}));

    trace.clear();
    front->SetInteractable(true);
    TapAt(ScreenAt(0, 0));
    EXPECT_EQ(trace, (Strings{"front press", "front release", "front click"}));
    EXPECT_TRUE(child->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(ToolkitButtonTest, DisabledComponentForwardsNothing) {
    ToolkitButton* button = MakeButton("ok", {0, 0, 0});
    button->SetEnabled(false);
    TapAt(ScreenAt(0, 0));
    EXPECT_TRUE(trace.empty());
}

} // namespace
} // namespace uitest
