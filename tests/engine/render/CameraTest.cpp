/*
 * Checks camera geometry, camera selection and layer masks, and the screen state they depend on.
 * World points go through the view to viewport fractions and on to pixels, and the same numbers
 * are sent back again. The expected values rest on the fixture's camera, which is orthographic at
 * z -10 and shows 7.2 by 12.8 units on a 720 by 1280 screen, or 100 pixels a unit. Screen size,
 * safe area and window view are static state, so within a test the order of the calls matters.
 */
#include "RenderFixture.h"

#include "engine/core/Quaternion.h"

#include <functional>
#include <string>
#include <vector>

namespace render_test {
namespace {

using engine::Camera;
using engine::Rect;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

using CameraTest = RenderFixture;

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
    struct Case {
        const char* name;
        std::function<void(Camera&)> setUp;
        Vector3 world;
        Vector3 viewport;
        Vector3 screen;
    };
    // The z of a viewport or screen point is the distance along the camera's view, not a world z.
    // For the quarter case, x is -1.8 / 7.2 + 0.5 = 0.25, or pixel 180, and the depth is 5 - (-10)
    // = 15.
    const std::vector<Case> cases = {
        {"ortho centre", [](Camera&) {}, {0, 0, 0}, {0.5f, 0.5f, 10}, {360, 640, 10}},
        {"ortho upper-right corner", [](Camera&) {}, {3.6f, 6.4f, 0}, {1, 1, 10}, {720, 1280, 10}},
        {"ortho quarter, deeper", [](Camera&) {}, {-1.8f, -3.2f, 5}, {0.25f, 0.25f, 15}, {180, 320, 15}},
        {"ortho moved camera",
         [](Camera& c) {
             c.transform()->SetPosition({1, 2, -10});
         },
         {1, 2, 0},
         {0.5f, 0.5f, 10},
         {360, 640, 10}},
        {"ortho right-half viewport",
         [](Camera& c) {
             // Half the pixel width at the same height halves the aspect, so the view is 3.6 units
             // wide: 0.9 / 3.6 + 0.5 = 0.75. The pixel counts from the rectangle's left edge: 360
             // + 0.75 * 360 = 630.
             c.SetRect({0.5f, 0, 0.5f, 1});
         },
         {0.9f, 0, 0},
         {0.75f, 0.5f, 10},
         {630, 640, 10}},
        {"ortho turned to look along -z",
         [](Camera& c) {
             // Half a turn about y makes world +x the camera's left, so x 1.8 lands at 0.25
             // instead of 0.75. The point at z -20 is 10 in front of the camera.
             c.transform()->SetEulerAngles({0, 180, 0});
         },
         {1.8f, 0, -20},
         {0.25f, 0.5f, 10},
         {180, 640, 10}},
        {"ortho view centred off the camera",
         [](Camera& c) {
             // The offset is half the view's size, which puts the world origin in the lower-left
             // corner while the camera itself stays where it is.
             c.SetViewCenterOffset({3.6f, 6.4f});
         },
         {0, 0, 0},
         {0, 0, 10},
         {0, 0, 10}},
        {"perspective axis",
         [](Camera& c) {
             c.SetOrthographic(false);
             c.SetFieldOfView(90);
             c.transform()->SetPosition({0, 0, 0});
         },
         {0, 0, 10},
         {0.5f, 0.5f, 10},
         {360, 640, 10}},
        {"perspective top edge",
         [](Camera& c) {
             c.SetOrthographic(false);
             // The angle is vertical: at 90 degrees half the view's height equals the depth, so y
             // 10 at depth 10 is exactly the top edge.
             c.SetFieldOfView(90);
             c.transform()->SetPosition({0, 0, 0});
         },
         {0, 10, 10},
         {0.5f, 1, 10},
         {360, 1280, 10}},
        {"perspective off-axis, farther",
         [](Camera& c) {
             c.SetOrthographic(false);
             // At depth 20 the view is 40 high and 40 * 0.5625 = 22.5 wide, so x is 2.8125 / 22.5
             // + 0.5 = 0.625 and y is -5 / 40 + 0.5 = 0.375.
             c.SetFieldOfView(90);
             c.transform()->SetPosition({0, 0, 0});
         },
         {2.8125f, -5, 20},
         {0.625f, 0.375f, 20},
         {450, 480, 20}},
    };
    for (const Case& c : cases) {
        Camera* camera = MakeCamera(c.name);
        c.setUp(*camera);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, std::string(c.name) + " to viewport");
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, std::string(c.name) + " to screen");
        // The way back starts from the expected values, not from the results above, so an error in
        // one direction cannot cancel out in the other.
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, std::string(c.name) + " from viewport");
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, std::string(c.name) + " from screen");
        engine::Destroy(camera->gameObject());
    }
}

TEST_F(CameraTest, RaysRunAlongTheViewOrThroughThePoint) {
    Camera* ortho = MakeCamera("ortho");
    // Pixels from the centre at 100 a unit: (540 - 360) / 100 = 1.8 and (320 - 640) / 100 = -3.2.
    engine::Ray r = ortho->ScreenPointToRay({540, 320, 0});
    ExpectNear(r.origin, {1.8f, -3.2f, -9.7f}, "ortho origin on the near plane");
    ExpectNear(r.direction, {0, 0, 1}, "ortho direction");

    Camera* persp = MakeCamera("persp");
    persp->SetOrthographic(false);
    persp->SetFieldOfView(90);
    persp->transform()->SetPosition({0, 0, 0});
    r = persp->ViewportPointToRay({1, 0.5f, 0});
    ExpectNear(r.direction, Vector3(0.5625f, 0, 1).normalized(), "perspective direction");
    // Solving for the ray's length at z 10 keeps the check independent of where along the ray its
    // origin lies.
    ExpectNear(r.GetPoint((10.0f - r.origin.z) / r.direction.z), {5.625f, 0, 10}, "perspective ray meets the edge");
}

TEST_F(CameraTest, ViewRectangleAndAspectFollowTheScreen) {
    Camera* camera = MakeCamera("cam");
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
    // Cut to the unit square by its edges: x from -0.5 to 0.5 becomes 0 to 0.5, and y from 0.25 to
    // 2.25 becomes 0.25 to 1. In pixels that is 360 by 960, hence the aspect of 0.375.
    camera->SetRect({-0.5f, 0.25f, 1.0f, 2.0f});
    EXPECT_EQ(camera->rect(), Rect(0, 0.25f, 0.5f, 0.75f)) << "clamped to the screen";
    EXPECT_EQ(camera->pixelRect(), Rect(0, 320, 360, 960));
    EXPECT_FLOAT_EQ(camera->aspect(), 0.375f);
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->ResetAspect();
    ASSERT_TRUE(engine::Screen::SetSize(1080, 2340));
    // The rectangle is kept as fractions, so the pixels follow the new size: 0.25 * 2340 = 585 and
    // 0.75 * 2340 = 1755.
    EXPECT_EQ(camera->pixelRect(), Rect(0, 585, 540, 1755));
}

TEST_F(CameraTest, MainCameraAndCameraListSkipDisabledOnesAndSortByDepth) {
    Camera* a = MakeCamera("a", 2);
    Camera* b = MakeCamera("b", -1);
    Camera* c = MakeCamera("c", 2);
    Camera* off = MakeCamera("off", 0);
    off->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    c->SetIsMainCamera(true);
    off->SetIsMainCamera(true);
    EXPECT_EQ(Camera::main(), c);
    // The cameras a and c share depth 2 and keep the order they were created in; off would stand
    // between b and a if it were enabled.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, a, c}));
    c->gameObject()->SetActive(false);
    // Two enabled cameras remain, but neither is marked as main, and none is picked in its place.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
}

TEST_F(CameraTest, CullingMaskHasOneBitPerLayer) {
    Camera* camera = MakeCamera("cam", 0, Camera::LayerBit(0) | Camera::LayerBit(5) | Camera::LayerBit(31) |
                                              Camera::LayerBit(32) | Camera::LayerBit(63));
    for (int layer : {0, 5, 31, 32, 63}) {
        EXPECT_TRUE(camera->CullsLayer(layer)) << layer;
    }
    // Layers -1 and 64 would hit the set bits 63 and 0 if a shift count wrapped at 64, and 33
    // stands beside 32 to show that the upper half has bits of its own.
    for (int layer : {-1, 1, 4, 6, 30, 33, 62, 64}) {
        EXPECT_FALSE(camera->CullsLayer(layer)) << layer;
    }
}

TEST_F(CameraTest, ALayerOutsideTheRangeIsAnErrorNotASilentNoDraw) {
    std::vector<std::string> errors;
    engine::Log::Subscribe([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(text);
    });
    EXPECT_EQ(Camera::LayerBit(64), 0u);
    engine::GameObject* object = engine::GameObject::Create("far");
    object->SetLayer(63);
    // Refused with an error, so the layer set just before stays.
    object->SetLayer(64);
    EXPECT_EQ(object->layer(), 63);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Camera.LayerBit: layer 64 is outside 0 to 63; nothing on it can be drawn",
                          "GameObject.SetLayer: layer 64 of far is outside 0 to 63; it stays on layer 63"}));
}

TEST_F(CameraTest, ScreenRefusesEmptySizesAndSafeBandsThatLeaveNothing) {
    EXPECT_FALSE(engine::Screen::SetSize(0, 1280));
    EXPECT_FALSE(engine::Screen::SetSize(720, -1));
    EXPECT_EQ(engine::Screen::width(), 720);
    EXPECT_EQ(engine::Screen::height(), 1280);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);

    EXPECT_TRUE(engine::Screen::SetSafeAreaInsets(90, 40));
    // The first inset is cut from the top and the second from the bottom: 1280 - 90 - 40 = 1150,
    // starting at y 40.
    EXPECT_EQ(engine::Screen::safeArea(), Rect(0, 40, 720, 1150));
    // The two bands add up to the full 1280, and an area of no height is refused.
    EXPECT_FALSE(engine::Screen::SetSafeAreaInsets(640, 640));
    EXPECT_FALSE(engine::Screen::SetSafeAreaInsets(-1, 0));
    EXPECT_EQ(engine::Screen::safeArea(), Rect(0, 40, 720, 1150)) << "a refused change keeps the area";

    ASSERT_TRUE(engine::Screen::SetSize(2340, 1080));
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    // A new screen size drops the insets, so the area is the full screen again.
    EXPECT_EQ(engine::Screen::safeArea(), Rect(0, 0, 2340, 1080));
}

// A window up to 3:4 is the screen; a wider one shows a 3:4 view of its full height in its middle, which is all the
// game (and a camera's pixel rect) sees. A refused window keeps what was there.
TEST_F(CameraTest, AWindowWiderThanThreeByFourIsPillarboxedToACentredView) {
    struct Case {
        int windowWidth, windowHeight;
        Rect view;
    };
    const std::vector<Case> cases = {
        {720, 1280, Rect(0, 0, 720, 1280)},    // the design: no bars
        {1080, 2400, Rect(0, 0, 1080, 2400)},  // narrower than 9:16: no bars
        {1536, 2048, Rect(0, 0, 1536, 2048)},  // exactly 3:4, the widest laid out
        {1537, 2048, Rect(0, 0, 1536, 2048)},  // a pixel wider: that pixel is a bar on the right
        {1280, 720, Rect(370, 0, 540, 720)},   // landscape
        {1920, 1080, Rect(555, 0, 810, 1080)}, // landscape full HD
        {1400, 1001, Rect(324, 0, 751, 1001)}, // 750.75 wide rounds up; the odd pixel left is the right bar's
        {2000, 1, Rect(999, 0, 1, 1)},         // a sliver keeps a pixel of view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        // Asked before the window is set, so the answer has to come from the arguments and not
        // from the current screen.
        EXPECT_EQ(engine::Screen::ViewInWindow(c.windowWidth, c.windowHeight), c.view);
        ASSERT_TRUE(engine::Screen::SetWindowSize(c.windowWidth, c.windowHeight));
        EXPECT_EQ(engine::Screen::windowWidth(), c.windowWidth);
        EXPECT_EQ(engine::Screen::windowHeight(), c.windowHeight);
        EXPECT_EQ(engine::Screen::viewRect(), c.view);
        EXPECT_EQ(engine::Screen::width(), static_cast<int>(c.view.width));
        EXPECT_EQ(engine::Screen::height(), static_cast<int>(c.view.height));
        // Measured from the view's own corner, so the bar's offset in the window does not appear
        // here.
        EXPECT_EQ(engine::Screen::safeArea(), Rect(0, 0, c.view.width, c.view.height));
        // Orientation goes by the view, not the window: 1280x720 gives a 540x720 view, and the 1x1
        // view of the sliver counts as portrait too.
        EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    }

    ASSERT_TRUE(engine::Screen::SetWindowSize(1280, 720));
    Camera* camera = MakeCamera("cam");
    EXPECT_EQ(camera->pixelRect(), Rect(0, 0, 540, 720));
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
    // The safe area's bands are cut from the view.
    ASSERT_TRUE(engine::Screen::SetSafeAreaInsets(30, 20));
    EXPECT_EQ(engine::Screen::safeArea(), Rect(0, 20, 540, 670));
    EXPECT_FALSE(engine::Screen::SetWindowSize(0, 720));
    // The refused window leaves both the view and the insets set above untouched.
    EXPECT_EQ(engine::Screen::viewRect(), Rect(370, 0, 540, 720));
    EXPECT_EQ(engine::Screen::safeArea(), Rect(0, 20, 540, 670));
    // A screen set by its own size is a window of that size, whatever its shape.
    ASSERT_TRUE(engine::Screen::SetSize(1280, 720));
    // The same 1280x720 given as a window above was cut to a 540 wide view; here it stays whole.
    EXPECT_EQ(engine::Screen::viewRect(), Rect(0, 0, 1280, 720));
    EXPECT_EQ(engine::Screen::windowWidth(), 1280);
}

} // namespace
} // namespace render_test
