/*
 * Checks where rectangles end up on a 720 x 1280 screen, with y counted upwards from the bottom
 * edge. The tests build objects under a canvas, set anchors, pivot, size and position, then
 * compare the resulting screen rectangle with hand-computed numbers. No frame is stepped, so every
 * value must be current as soon as a setter returns. Until the last test adds a scaler, one canvas
 * unit is one pixel.
 */
#include "CanvasFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"

#include <ostream>

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
} // namespace engine

namespace canvastest {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// The four checks are non-fatal, so one run reports every field that is off. The tolerance absorbs
// rounding from scales such as 1.41421. Failures point into this helper, so looping tests add a
// SCOPED_TRACE to tell which case failed.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

using CanvasLayoutTest = CanvasTest;

TEST_F(CanvasLayoutTest, AnchorsPivotsAndStretchPlaceTheRectangleOnTheScreen) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect screen;
    };
    // Size is the anchor span plus sizeDelta, and the pivot lands at the anchor point plus
    // anchoredPosition. "centred": the anchor is (360, 640), the pivot (370, 660), and half of 100
    // x 50 back from it gives (320, 635). "stretched along the bottom": the width is 720 - 20 =
    // 700 around x 360, so the left edge is 10.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {320, 635, 100, 50}},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {25, -10}, {100, 100}, {25, 1170, 100, 100}},
        {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {665, 5, 50, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 680, 1240}},
        {"stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-20, 60}, {10, 30, 700, 60}},
        {"stretched, pivot off centre", {0, 0}, {1, 1}, {0, 0}, {5, 0}, {0, -1280 + 100}, {5, 0, 720, 100}},
    };
    engine::Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = engine::GameObject::Create(c.name, canvas->transform())->AddComponent<RectTransform>();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->screenRect(), c.screen);
        // The local rectangle is the same size, around the pivot.
        ExpectRect(rt->rect(),
                   {-c.pivot.x * c.screen.width, -c.pivot.y * c.screen.height, c.screen.width, c.screen.height});
    }
}

TEST_F(CanvasLayoutTest, ChildrenFollowTheirParentsRectangleAndScale) {
    engine::Canvas* canvas = MakeCanvas();
    auto* parent = engine::GameObject::Create("parent", canvas->transform())->AddComponent<RectTransform>();
    // Anchors and pivot keep their defaults, which the expected numbers below take to be the
    // centre.
    parent->SetSizeDelta({200, 200});
    parent->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* child = engine::GameObject::Create("child", parent->transform())->AddComponent<RectTransform>();
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->SetPivot({1, 1});
    child->SetSizeDelta({100, 100});
    // The parent shows 100 x 100 around the centre; the child hangs from its top-right corner at half size.
    ExpectRect(parent->screenRect(), {310, 590, 100, 100});
    // The parent's top-right corner is at (410, 690). The child's 100 units shrink to 50 pixels
    // through the parent's scale, which leaves its lower-left corner at (360, 640).
    ExpectRect(child->screenRect(), {360, 640, 50, 50});
    // Local points count from the child's pivot at (410, 690): the offset of (-25, -25) pixels
    // divided by the scale 0.5 gives (-50, -50).
    EXPECT_EQ(child->ScreenToLocal({385, 665}), Vector2(-50, -50));

    // Growing the parent moves the anchored child with its corner.
    parent->SetSizeDelta({400, 200});
    // The parent is now 400 * 0.5 = 200 pixels wide around x 360, so its right edge moves from 410
    // to 460 and the child's left edge to 410.
    ExpectRect(child->screenRect(), {410, 640, 50, 50});
}

TEST_F(CanvasLayoutTest, EdgeInsetsAndSizesSetAnchorsSizeAndPosition) {
    engine::Canvas* canvas = MakeCanvas();
    using Edge = RectTransform::Edge;
    struct Case {
        Edge edge;
        float inset, size;
        Rect screen; // the other axis stays centred at 100 units
    };
    // Insets run inwards from the named edge: Right gives 720 - 10 - 100 = 610, Top gives 1280 -
    // 20 - 50 = 1210.
    const Case cases[] = {
        {Edge::Left, 10, 100, {10, 590, 100, 100}},
        {Edge::Right, 10, 100, {610, 590, 100, 100}},
        {Edge::Top, 20, 50, {310, 1210, 100, 50}},
        {Edge::Bottom, 5, 30, {310, 5, 100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edge));
        auto* rt = engine::GameObject::Create("edge", canvas->transform())->AddComponent<RectTransform>();
        rt->SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
        ExpectRect(rt->screenRect(), c.screen);
    }

    // A layer root: every edge at inset 0 and size 0, then the anchors spread, covers its parent exactly.
    auto* layer = engine::GameObject::Create("NormalRoot", canvas->transform())->AddComponent<RectTransform>();
    for (Edge e : {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom}) {
        layer->SetInsetAndSizeFromParentEdge(e, 0, 0);
    }
    // Each inset call rewrites its axis, so the position and anchors are set after the loop. The
    // zero size left by the calls then means no margin once the anchors span the parent.
    layer->SetAnchoredPosition({0, 0});
    layer->SetAnchorMin({0, 0});
    layer->SetAnchorMax({1, 1});
    ExpectRect(layer->screenRect(), {0, 0, 720, 1280});

    // A stretched rectangle set to a size keeps its anchors and gets that size.
    layer->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    // With the anchors 720 apart, a width of 300 needs a sizeDelta of 300 - 720 = -420. The centre
    // pivot keeps x at 360 - 150 = 210.
    EXPECT_EQ(layer->sizeDelta(), Vector2(-420, 0));
    ExpectRect(layer->screenRect(), {210, 0, 300, 1280});
}

TEST_F(CanvasLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    engine::Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("toast", canvas->transform(), {100, 200, 50, 50});
    engine::Vector3 local = rt->transform()->localPosition();
    // Only the difference matters here: the local position has a different origin from the
    // anchored position, but 80 units up shifts both alike.
    rt->transform()->SetLocalPosition(local + engine::Vector3(0, 80, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 280));
    ExpectRect(rt->screenRect(), {100, 280, 50, 50});
}

TEST_F(CanvasLayoutTest, ScalerFollowsTheScreenFromTheReferenceResolution) {
    using Mode = engine::CanvasScaler::ScaleMode;
    struct Case {
        Mode mode;
        int width, height;
        float match, expected;
    };
    // The width and height ratios to 720 x 1280 are blended by match, 0 taking the width and 1 the
    // height. For 720 x 1560 the height ratio is 1560 / 1280 = 1.21875. For 1440 x 1280 at 0.5 the
    // result is the square root of 2 * 1.
    const Case cases[] = {
        {Mode::ScaleWithScreenSize, 720, 1280, 0, 1},
        {Mode::ScaleWithScreenSize, 1440, 2560, 0, 2},
        {Mode::ScaleWithScreenSize, 1080, 1920, 1, 1.5f},
        {Mode::ScaleWithScreenSize, 720, 1560, 0, 1},
        {Mode::ScaleWithScreenSize, 720, 1560, 1, 1.21875f},
        {Mode::ScaleWithScreenSize, 1440, 1280, 0.5f, 1.41421f}, // halfway between 2 and 1 on a log scale
        {Mode::ConstantPixelSize, 1440, 2560, 1, 1},
    };
    engine::Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " match " + std::to_string(c.match));
        scaler->SetUiScaleMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        ASSERT_TRUE(engine::Screen::SetSize(c.width, c.height));
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        // The root canvas covers the screen in canvas units.
        const float s = canvas->scaleFactor();
        // The root rectangle is centred on its pivot, and its size is the screen divided by the
        // scale: 1440 x 2560 at scale 2 is again 720 x 1280 units.
        ExpectRect(canvas->GetComponent<RectTransform>()->rect(),
                   {-c.width / s / 2, -c.height / s / 2, c.width / s, c.height / s});
    }

    // At twice the reference a 100-unit corner box is 200 pixels, still in its corner.
    ASSERT_TRUE(engine::Screen::SetSize(1440, 2560));
    // The last case left the scaler in ConstantPixelSize, so the mode is set back. The leftover
    // match of 1 is harmless because both ratios are 2 here.
    scaler->SetUiScaleMode(Mode::ScaleWithScreenSize);
    auto* corner = engine::GameObject::Create("corner", canvas->transform())->AddComponent<RectTransform>();
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    // The default 100 units become 200 pixels, so the corner box starts at 1440 - 200 = 1240 and
    // 2560 - 200 = 2360.
    ExpectRect(corner->screenRect(), {1240, 2360, 200, 200});
}

} // namespace
} // namespace canvastest
