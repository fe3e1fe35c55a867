/*
 * Checks which part of the world a toolkit camera shows and where objects pinned to its view end
 * up. The tests configure cameras and anchors through their setters, bring them up to date with
 * UpdateCameraMatrices or an engine step, and compare extents, projected points and positions with
 * expected numbers. Those numbers rest on a screen of 720 x 1280 unless a case sets another size,
 * and on 100 design pixels to one world unit.
 */
#include "RenderFixture.h"

#include "engine/render/ToolkitCamera.h"
#include "engine/render/ToolkitCameraAnchor.h"

#include <vector>

namespace render_test {
namespace {

using engine::Rect;
using engine::ToolkitAnchorPoint;
using engine::ToolkitAutoScale;
using engine::ToolkitCamera;
using engine::ToolkitOrthographicOrigin;
using engine::Vector2;

// The tolerance leaves room for expected sizes rounded to four decimals, such as 5.9077 for 12.8 x
// 1080 / 2340.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class ToolkitCameraTest : public RenderFixture {
protected:
    // Returns a bare pointer to a component that lives with its new game object; to take it away,
    // pass that object to Destroy.
    static ToolkitCamera* MakeToolkitCamera(const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        return o->AddComponent<ToolkitCamera>();
    }
};

TEST_F(ToolkitCameraTest, FitModesShowTheNativeHeightOrWidthOrTheScreenOneToOne) {
    struct Case {
        int width, height;
        ToolkitAutoScale mode;
        float visibleWidth, visibleHeight;
    };
    // The native size is 720 x 1280 here. FitHeight holds 12.8 units of height and derives the
    // width, so 1080 x 1620 gives 12.8 x 1080 / 1620 = 8.5333. FitWidth holds 7.2 units of width,
    // so 1080 x 2340 gives 7.2 x 2340 / 1080 = 15.6 in height. None divides the screen's own
    // pixels by 100.
    const std::vector<Case> cases = {
        {720, 1280, ToolkitAutoScale::FitHeight, 7.2f, 12.8f},
        {1080, 2340, ToolkitAutoScale::FitHeight, 5.9077f, 12.8f},
        {1080, 1620, ToolkitAutoScale::FitHeight, 8.5333f, 12.8f},
        {1080, 2340, ToolkitAutoScale::FitWidth, 7.2f, 15.6f},
        {1080, 2340, ToolkitAutoScale::None, 10.8f, 23.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode));
        ASSERT_TRUE(engine::Screen::SetSize(c.width, c.height));
        ToolkitCamera* tk = MakeToolkitCamera("tk");
        tk->SetAutoScale(c.mode);
        tk->UpdateCameraMatrices();
        EXPECT_EQ(tk->targetResolution(), Vector2(static_cast<float>(c.width), static_cast<float>(c.height)));
        ExpectRect(tk->screenExtents(), {-c.visibleWidth / 2, -c.visibleHeight / 2, c.visibleWidth, c.visibleHeight});
        // The screen camera shows exactly the extents: its corners land on the screen's corners.
        engine::Camera* cam = tk->screenCamera();
        EXPECT_NEAR(cam->orthographicSize(), c.visibleHeight / 2, 1e-3f);
        // The extents are centred on the origin, so half the visible size is the upper right
        // corner, which must map to the full screen width and height.
        engine::Vector3 corner = cam->WorldToScreenPoint({c.visibleWidth / 2, c.visibleHeight / 2, 0});
        EXPECT_NEAR(corner.x, static_cast<float>(c.width), 0.05f);
        EXPECT_NEAR(corner.y, static_cast<float>(c.height), 0.05f);
        engine::Destroy(tk->gameObject());
    }
}

TEST_F(ToolkitCameraTest, InheritedSettingsGiveNativeResolutionAndOriginButNotTheOverride) {
    ToolkitCamera* root = MakeToolkitCamera("root");
    root->SetNativeResolution({640, 960});
    root->SetOrthographicOrigin(ToolkitOrthographicOrigin::BottomLeft);
    root->SetAutoScale(ToolkitAutoScale::None);
    ToolkitCamera* child = MakeToolkitCamera("child");
    // The child follows root for native size and origin, while its own auto scale wins over root's
    // None.
    child->SetInheritSettings(root);
    child->SetAutoScale(ToolkitAutoScale::FitWidth);
    child->transform()->SetPosition({1, 2, -10});

    EXPECT_EQ(child->settingsRoot(), root);
    EXPECT_EQ(child->nativeResolution(), Vector2(640, 960));
    EXPECT_EQ(child->orthographicOrigin(), ToolkitOrthographicOrigin::BottomLeft);
    EXPECT_EQ(child->autoScale(), ToolkitAutoScale::FitWidth);
    // Fit width on 720 x 1280: 6.4 x 11.3778 units, from the camera's position up and to the right.
    ExpectRect(child->screenExtents(), {1, 2, 6.4f, 11.3778f});
    child->UpdateCameraMatrices();
    engine::Vector3 atCamera = child->screenCamera()->WorldToViewportPoint({1, 2, 0});
    EXPECT_NEAR(atCamera.x, 0.0f, 1e-5f);
    EXPECT_NEAR(atCamera.y, 0.0f, 1e-5f);

    // A chain that loops back ends where it started instead of running forever.
    root->SetInheritSettings(child);
    // The walk goes from child to root, finds child again and stops, which leaves root as the
    // answer.
    EXPECT_EQ(child->settingsRoot(), root);
}

TEST_F(ToolkitCameraTest, AnchorsSitAtTheViewsPointsShiftedByDesignPixels) {
    struct Case {
        ToolkitAnchorPoint point;
        Vector2 offsetPixels;
        float x, y;
    };
    // Expected positions are the view's point plus offset / 100. UpperRight is (3.6, 6.4), and
    // (-50, -20) pixels move it by (-0.5, -0.2) to (3.1, 6.2).
    const std::vector<Case> cases = {
        {ToolkitAnchorPoint::UpperRight, {-50, -20}, 3.1f, 6.2f},
        {ToolkitAnchorPoint::LowerCenter, {0, 50}, 0.0f, -5.9f},
        {ToolkitAnchorPoint::MiddleLeft, {0, 0}, -3.6f, 0.0f},
        {ToolkitAnchorPoint::UpperLeft, {10, 0}, -3.5f, 6.4f},
    };
    ToolkitCamera* tk = MakeToolkitCamera("tk");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.point));
        // Parenting the object to the camera is enough for the anchor to find it; no
        // SetAnchorCamera call is made here.
        engine::GameObject* o = engine::GameObject::Create("anchor", tk->transform());
        // The depth of 4 must survive, as the anchor places x and y and leaves z alone.
        o->transform()->SetPosition({0, 0, 4});
        auto* anchor = o->AddComponent<engine::ToolkitCameraAnchor>();
        anchor->SetAnchorPoint(c.point);
        anchor->SetAnchorOffsetPixels(c.offsetPixels);
        engine::Engine::Step(1);
        EXPECT_NEAR(o->transform()->position().x, c.x, 1e-4f);
        EXPECT_NEAR(o->transform()->position().y, c.y, 1e-4f);
        EXPECT_FLOAT_EQ(o->transform()->position().z, 4.0f);
        engine::Destroy(o);
    }
}

TEST_F(ToolkitCameraTest, AnchorFollowsItsCameraAndANewOffsetOnTheNextFrame) {
    ToolkitCamera* tk = MakeToolkitCamera("tk");
    engine::GameObject* o = engine::GameObject::Create("anchor");
    auto* anchor = o->AddComponent<engine::ToolkitCameraAnchor>();
    EXPECT_EQ(anchor->anchorCamera(), nullptr) << "not under a toolkit camera and none set";
    anchor->SetAnchorCamera(tk);
    anchor->SetAnchorPoint(ToolkitAnchorPoint::LowerLeft);
    engine::Engine::Step(1);
    EXPECT_NEAR(o->transform()->position().y, -6.4f, 1e-4f);
    // 51.2 pixels are 0.512 units, so y goes from -6.4 to -5.888. Moving the camera 2 to the right
    // takes the left edge from -3.6 to -1.6.
    anchor->SetAnchorOffsetPixels({0, 51.2f});
    tk->transform()->SetPosition({2, 0, -10});
    engine::Engine::Step(1);
    EXPECT_NEAR(o->transform()->position().x, -1.6f, 1e-4f);
    EXPECT_NEAR(o->transform()->position().y, -5.888f, 1e-4f);
}

} // namespace
} // namespace render_test
