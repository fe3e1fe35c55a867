/*
 * Checks that interface parts are moved off the notch or home bar when their object first
 * activates. A rectangle has its anchors pulled in by the band's share of the screen height; a
 * toolkit camera anchor has its pixel offset shifted by the same share of the 1280 pixel design
 * height. Test mode uses a share of 0.04 instead of the phone's real bands. Screen and test mode
 * must therefore be set before the component wakes, and the tests read most results without
 * running a frame.
 */
#include "foundation/ToolScreenAdapt.h"

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/render/ToolkitCameraAnchor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class ToolScreenAdaptTest : public foundationtest::ScreenTest {
protected:
    // The component is set up before its object first activates, as a scene would have it.
    static ToolScreenAdapt* AddAdapt(GameObject* object, AdaptDir dir, engine::ToolkitCameraAnchor* anchor = nullptr) {
        // The callers pass objects that are already active. Without this the component would wake
        // inside AddComponent, with neither direction nor anchor set.
        object->SetActive(false);
        auto* adapt = object->AddComponent<ToolScreenAdapt>();
        adapt->adaptDir = dir;
        adapt->qk2dCameraAnchor = anchor;
        object->SetActive(true);
        return adapt;
    }
};

TEST_F(ToolScreenAdaptTest, MovesRectangleAnchorsAndCameraAnchorOffsetsOffTheBand) {
    struct Case {
        const char* what;
        bool testMode;
        int top, bottom; // bands of a 1080 x 2340 phone
        AdaptDir dir;
        Vector2 rectMax, rectMin; // anchors after waking (from max (0.8, 1), min (0.2, 0))
        float anchorY;            // camera anchor offset y after waking (from 50)
    };
    constexpr float kNotch = 90.0f / 2340.0f;
    // For a notch of 90 pixels the share is 90 / 2340 = 0.0385: the top anchor drops from 1 to
    // 0.9615 and the offset by 49.2, from 50 to about 0.8. For a home bar of 117 pixels it is
    // 0.05, which raises the bottom anchor to 0.05 and the offset by 64 to 114. Left and right
    // change nothing, nor does an edge without a band.
    const Case cases[] = {
        {"test mode, top", true, 0, 0, AdaptDir::Top, {0.8f, 0.96f}, {0.2f, 0.0f}, 50.0f - 51.2f},
        {"test mode, bottom", true, 0, 0, AdaptDir::Bottom, {0.8f, 1.0f}, {0.2f, 0.04f}, 50.0f + 51.2f},
        {"test mode, left", true, 0, 0, AdaptDir::Left, {0.8f, 1.0f}, {0.2f, 0.0f}, 50.0f},
        {"test mode, right", true, 0, 0, AdaptDir::Right, {0.8f, 1.0f}, {0.2f, 0.0f}, 50.0f},
        {"notch, top", false, 90, 0, AdaptDir::Top, {0.8f, 1.0f - kNotch}, {0.2f, 0.0f}, 50.0f - 1280.0f * kNotch},
        {"notch, bottom has no band", false, 90, 0, AdaptDir::Bottom, {0.8f, 1.0f}, {0.2f, 0.0f}, 50.0f},
        {"home bar, bottom", false, 0, 117, AdaptDir::Bottom, {0.8f, 1.0f}, {0.2f, 0.05f}, 50.0f + 64.0f},
        {"desktop, top", false, 0, 0, AdaptDir::Top, {0.8f, 1.0f}, {0.2f, 0.0f}, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        // The bands differ from case to case, so what was kept for the previous phone is dropped
        // before the next one is set.
        ScreenAdaptControl::Reset();
        SetPhone(1080, 2340, c.top, c.bottom);
        AppConfig::SetIsTestScreenAdapt(c.testMode);

        auto* panel = GameObject::Create("panel");
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->SetAnchorMax({0.8f, 1.0f});
        rect->SetAnchorMin({0.2f, 0.0f});
        ToolScreenAdapt* onRect = AddAdapt(panel, c.dir);
        // The flag records which of the two ways was taken: false for a rectangle, true when a
        // camera anchor was handed in.
        EXPECT_FALSE(onRect->isMaJangAnchor);
        EXPECT_EQ(rect->anchorMax(), c.rectMax);
        EXPECT_EQ(rect->anchorMin(), c.rectMin);

        auto* button = GameObject::Create("button");
        auto* anchor = button->AddComponent<engine::ToolkitCameraAnchor>();
        anchor->SetAnchorOffsetPixels({12.0f, 50.0f});
        ToolScreenAdapt* onAnchor = AddAdapt(button, c.dir, anchor);
        EXPECT_TRUE(onAnchor->isMaJangAnchor);
        // The component keeps the offset from before the move, while the anchor itself holds the
        // shifted one. The x offset stays the same in both.
        EXPECT_EQ(onAnchor->anchorOffset, Vector2(12.0f, 50.0f));
        EXPECT_FLOAT_EQ(anchor->anchorOffsetPixels().x, 12.0f);
        EXPECT_NEAR(anchor->anchorOffsetPixels().y, c.anchorY, 1e-3f);
    }
}

// A bar stretched over a scaled canvas ends where the safe area ends, whatever the canvas scale.
TEST_F(ToolScreenAdaptTest, StretchedCanvasBarsEndAtTheSafeArea) {
    SetPhone(1080, 2340, 90, 117);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(1.0f);

    // With anchors from 0 to 1 and no size delta, the bar's edges lie exactly on its anchors, so
    // moving an anchor moves the edge with it.
    const auto stretchedBar = [canvas](const char* name) {
        auto* rect = GameObject::Create(name, canvas->transform())->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        return rect;
    };
    engine::RectTransform* top = stretchedBar("top");
    engine::RectTransform* bottom = stretchedBar("bottom");
    AddAdapt(top->gameObject(), AdaptDir::Top);
    AddAdapt(bottom->gameObject(), AdaptDir::Bottom);

    // The anchor is a fraction of the canvas, so the canvas scale cancels out: (1 - 90 / 2340) x
    // 2340 = 2250 pixels. The bottom edge lands at 0.05 x 2340 = 117. The opposite edge of each
    // bar stays at the end of the screen.
    EXPECT_NEAR(top->screenRect().yMax(), 2250.0f, 0.05f);
    EXPECT_NEAR(top->screenRect().yMin(), 0.0f, 0.05f);
    EXPECT_NEAR(bottom->screenRect().yMin(), 117.0f, 0.05f);
    EXPECT_NEAR(bottom->screenRect().yMax(), 2340.0f, 0.05f);
}

TEST_F(ToolScreenAdaptTest, AnchoredObjectMovesDownByTheBandInDesignPixels) {
    // Has to come before AddAdapt, since the band is read as the object activates.
    AppConfig::SetIsTestScreenAdapt(true);
    auto* cameraObject = GameObject::Create("camera");
    auto* toolkit = cameraObject->AddComponent<engine::ToolkitCamera>();
    auto* button = GameObject::Create("button");
    auto* anchor = button->AddComponent<engine::ToolkitCameraAnchor>();
    anchor->SetAnchorCamera(toolkit);
    anchor->SetAnchorPoint(engine::ToolkitAnchorPoint::UpperCenter);
    anchor->SetAnchorOffsetPixels({0.0f, -40.0f});
    AddAdapt(button, AdaptDir::Top, anchor);
    // Activation only changes the offset; the anchor moves the object itself when a frame runs.
    engine::Engine::Step();
    // 6.4 (the view's top) - (40 + 51.2) design pixels at 100 per unit.
    EXPECT_NEAR(button->transform()->position().y, 6.4f - 0.912f, 1e-4f);
}

TEST_F(ToolScreenAdaptTest, WithoutRectangleOrAnchorItWarnsAndChangesNothing) {
    AppConfig::SetIsTestScreenAdapt(true);
    auto* plain = GameObject::Create("plain");
    AddAdapt(plain, AdaptDir::Top);
    // The warning is already there after activation, with no frame run, and comes once.
    EXPECT_EQ(Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(plain->transform()->position(), engine::Vector3::zero());
}

} // namespace
