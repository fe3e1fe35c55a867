#include "UiFixture.h"

#include "engine/input/TapItem.h"
#include "engine/ui/ScrollableArea.h"

#include <algorithm>
#include <cmath>

namespace uitest {
namespace {

using engine::PointerPhase;
using engine::ScrollableArea;
using engine::ScrollAxis;
using engine::Vector2;

// An area at the world origin: a 6 x 4 background with its tap item, a content child, content 10 long over a
// visible length 4 (range 6), recording "scroll", "press <value>" and "release <value>".
class ScrollableAreaTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::GameObject* object = MakeBox("area", {0, 0, 0}, {6, 4, 0});
        object->AddComponent<engine::TapItem>();
        area = object->AddComponent<ScrollableArea>();
        content = engine::GameObject::Create("content", area->transform())->transform();
        area->SetContent(content);
        area->SetContentLength(10);
        area->SetVisibleAreaLength(4);
        area->onScroll += Recorder<ScrollableArea*>(area, "scroll");
        area->onPress += engine::Delegate<ScrollableArea*>::Bind(
            area, "press", [this](ScrollableArea* a) { trace.push_back("press " + Rounded(a->value())); });
        area->onRelease += engine::Delegate<ScrollableArea*>::Bind(
            area, "release", [this](ScrollableArea* a) { trace.push_back("release " + Rounded(a->value())); });
    }
    static std::string Rounded(float v) { return std::to_string(std::lround(v * 100.0f)); }
    int Scrolls() const { return static_cast<int>(std::count(trace.begin(), trace.end(), "scroll")); }
    // The finger's screen point moved by (dx, dy) pixels from the centre.
    static Vector2 Centre(float dx = 0, float dy = 0) { return {360.0f + dx, 640.0f + dy}; }

    ScrollableArea* area = nullptr;
    engine::Transform* content = nullptr;
};

TEST_F(ScrollableAreaTest, ValuePlacesTheContentAlongTheAxis) {
    struct Case {
        ScrollAxis axis;
        float contentLength;
        float set;
        float value;   // read back
        float x, y;    // content's local position; it starts at (0, 2)
        bool scrolled; // onScroll raised
    };
    const Case cases[] = {
        {ScrollAxis::Horizontal, 10, 0.5f, 0.5f, -3, 2, true},
        {ScrollAxis::Horizontal, 10, 1.5f, 1, -6, 2, true},
        {ScrollAxis::Horizontal, 10, -1, 0, 0, 2, false}, // already 0
        {ScrollAxis::Vertical, 10, 0.25f, 0.25f, 0, 1.5f, true},
        {ScrollAxis::Vertical, 10, 1, 1, 0, 6, true},
        {ScrollAxis::Horizontal, 3, 0.7f, 0.7f, 0, 2, true}, // shorter than the visible area: never moves
        {ScrollAxis::Vertical, 4, 1, 1, 0, 0, true},         // as long as the visible area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.contentLength) + " set " + std::to_string(c.set));
        area->SetValue(0);
        content->SetLocalPosition({0, 2, 5});
        area->SetAxis(c.axis);
        area->SetContentLength(c.contentLength);
        trace.clear();
        area->SetValue(c.set);
        EXPECT_FLOAT_EQ(area->value(), c.value);
        const engine::Vector3 p = content->localPosition();
        EXPECT_NEAR(p.x, c.x, 1e-5f);
        EXPECT_NEAR(p.y, c.axis == ScrollAxis::Vertical ? c.y : 2.0f, 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 5);
        EXPECT_EQ(Scrolls(), c.scrolled ? 1 : 0);
    }
    // The lengths move the content to the value, never the value.
    area->SetAxis(ScrollAxis::Horizontal);
    area->SetContentLength(10);
    area->SetValue(0.5f);
    area->SetVisibleAreaLength(6);
    EXPECT_FLOAT_EQ(area->value(), 0.5f);
    EXPECT_NEAR(content->localPosition().x, -2.0f, 1e-5f);
}

// The content follows the pointer one to one through the camera that sees the area; the value is read
// at the release point, and without momentum nothing moves after the release.
TEST_F(ScrollableAreaTest, DragMovesTheContentWithThePointer) {
    struct Case {
        const char* name;
        ScrollAxis axis;
        float orthographicSize; // 6.4: 100 pixels a unit; 3.2: 200
        bool mouse;
        Vector2 move; // pixels
        float value;
    };
    const Case cases[] = {
        {"finger left", ScrollAxis::Horizontal, 6.4f, false, {-300, 40}, 0.5f},
        {"finger right past the start", ScrollAxis::Horizontal, 6.4f, false, {300, 0}, 0.0f},
        {"mouse left, zoomed camera", ScrollAxis::Horizontal, 3.2f, true, {-300, 0}, 0.25f},
        {"finger up", ScrollAxis::Vertical, 6.4f, false, {0, 200}, 1.0f / 3.0f},
        {"finger down", ScrollAxis::Vertical, 6.4f, false, {0, -200}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area->SetAxis(c.axis);
        area->SetValue(0);
        camera->SetOrthographicSize(c.orthographicSize);
        trace.clear();
        auto feed = [&](Vector2 point, PointerPhase phase) {
            if (c.mouse) {
                if (phase == PointerPhase::Move) {
                    engine::Input::FeedMouseMove(point);
                } else {
                    engine::Input::FeedMouseButton(0, point, phase == PointerPhase::Down);
                }
            } else {
                engine::Input::FeedTouch(3, point, phase);
            }
        };
        feed(Centre(), PointerPhase::Down);
        engine::Engine::Step();
        EXPECT_TRUE(area->isDragging());
        const Vector2 half = Centre(c.move.x / 2, c.move.y / 2);
        feed(half, PointerPhase::Move);
        engine::Engine::Step();
        const Vector2 end = Centre(c.move.x, c.move.y);
        feed(end, PointerPhase::Move); // moved and lifted in one frame: the release still sees the end point
        feed(end, PointerPhase::Up);
        engine::Engine::Step();
        EXPECT_FALSE(area->isDragging());
        EXPECT_NEAR(area->value(), c.value, 1e-4f);
        const float offset = c.value * 6.0f;
        if (c.axis == ScrollAxis::Horizontal) {
            EXPECT_NEAR(content->localPosition().x, -offset, 1e-4f);
        } else {
            EXPECT_NEAR(content->localPosition().y, offset, 1e-4f);
        }
        ASSERT_GE(trace.size(), 2u);
        EXPECT_EQ(trace.front(), "press 0");
        EXPECT_EQ(trace.back(), "release " + Rounded(c.value));
        EXPECT_EQ(Scrolls() > 0, c.value > 0);

        const float released = area->value();
        engine::Engine::Step(10);
        EXPECT_FLOAT_EQ(area->value(), released);
    }
}

TEST_F(ScrollableAreaTest, ShortContentDoesNotScrollByDrag) {
    area->SetContentLength(3);
    Touch(0, Centre(), PointerPhase::Down);
    Touch(0, Centre(-200), PointerPhase::Move);
    Touch(0, Centre(-200), PointerPhase::Up);
    EXPECT_FLOAT_EQ(area->value(), 0);
    EXPECT_FLOAT_EQ(content->localPosition().x, 0);
    EXPECT_EQ(trace, (Strings{"press 0", "release 0"}));
}

// A second finger on the background neither takes the drag over nor ends it; the first finger's lift ends it.
TEST_F(ScrollableAreaTest, OnlyThePressingPointerDrags) {
    Touch(0, Centre(), PointerPhase::Down);
    Touch(1, Centre(100), PointerPhase::Down);
    Touch(1, Centre(-500), PointerPhase::Move);
    EXPECT_FLOAT_EQ(area->value(), 0);
    Touch(1, Centre(-500), PointerPhase::Up);
    EXPECT_TRUE(area->isDragging());
    Touch(0, Centre(-120), PointerPhase::Move);
    EXPECT_NEAR(area->value(), 0.2f, 1e-4f);
    Touch(0, Centre(-120), PointerPhase::Up);
    EXPECT_FALSE(area->isDragging());
    Touch(1, Centre(), PointerPhase::Down);
    Touch(0, Centre(-300), PointerPhase::Down);
    Touch(0, Centre(-300), PointerPhase::Up);
    Touch(1, Centre(), PointerPhase::Up);
    EXPECT_NEAR(area->value(), 0.2f, 1e-4f);
}

// With momentum the content glides on after a moving release, slows down and stops; a press stops it at once.
TEST_F(ScrollableAreaTest, MomentumGlidesOnlyWhenSwitchedOn) {
    area->SetMomentumEnabled(true);
    Touch(0, Centre(), PointerPhase::Down);
    Touch(0, Centre(-30), PointerPhase::Move);
    engine::Input::FeedTouch(0, Centre(-60), PointerPhase::Move);
    Touch(0, Centre(-60), PointerPhase::Up);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "release 10"), trace.end()); // 60 pixels of a range of 600
    const float released = area->value();                                        // the glide began in the release frame
    EXPECT_GT(released, 0.1f);
    EXPECT_TRUE(area->isGliding());
    engine::Engine::Step(5);
    const float gliding = area->value();
    EXPECT_GT(gliding, released);
    engine::Engine::Step(300);
    EXPECT_FALSE(area->isGliding());
    const float stopped = area->value();
    EXPECT_GT(stopped, gliding);
    EXPECT_LT(stopped, 1.0f);
    engine::Engine::Step(5);
    EXPECT_FLOAT_EQ(area->value(), stopped);

    // Glide again, then a press stops it.
    Touch(0, Centre(), PointerPhase::Down);
    engine::Input::FeedTouch(0, Centre(-30), PointerPhase::Move);
    Touch(0, Centre(-30), PointerPhase::Up);
    ASSERT_TRUE(area->isGliding());
    Touch(1, Centre(), PointerPhase::Down);
    EXPECT_FALSE(area->isGliding());
    const float held = area->value();
    engine::Engine::Step(5);
    EXPECT_FLOAT_EQ(area->value(), held);
}

// A swipe that begins on a button of the content drags the area from where the finger went down and takes the
// button's click; a tap on the button still clicks and scrolls nothing; a disabled area leaves the button alone.
TEST_F(ScrollableAreaTest, ASwipeBegunOnAContentButtonDragsTheArea) {
    engine::GameObject* cell = MakeBox("cell", {0, 0, -1}, {1, 1, 0});
    cell->transform()->SetParent(content);
    auto* button = cell->AddComponent<engine::TapItem>();
    button->onClick += Recorder<engine::TapItem*>(button, "click");

    TapAt(Centre());
    EXPECT_EQ(trace, (Strings{"click"}));
    EXPECT_FLOAT_EQ(area->value(), 0);

    trace.clear();
    Touch(0, Centre(), PointerPhase::Down);
    Touch(0, Centre(-10), PointerPhase::Move);
    EXPECT_FALSE(area->isDragging()) << "within the button's threshold it is still a tap";
    Touch(0, Centre(-150), PointerPhase::Move);
    EXPECT_TRUE(area->isDragging());
    EXPECT_EQ(trace.front(), "press 0");
    Touch(0, Centre(-300), PointerPhase::Move);
    Touch(0, Centre(-300), PointerPhase::Up);
    EXPECT_FALSE(area->isDragging());
    EXPECT_NEAR(area->value(), 0.5f, 1e-4f) << "the whole 300 pixels, threshold included";
    EXPECT_EQ(trace.back(), "release 50");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "click"), 0);

    area->SetValue(0);
    area->SetEnabled(false);
    trace.clear();
    Touch(0, Centre(), PointerPhase::Down);
    Touch(0, Centre(-300), PointerPhase::Move);
    Touch(0, Centre(-300), PointerPhase::Up);
    EXPECT_FLOAT_EQ(area->value(), 0);
    EXPECT_TRUE(trace.empty());
}

} // namespace
} // namespace uitest
