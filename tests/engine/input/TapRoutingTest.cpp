/*
 * Taps at world points, converted by ScreenAt, and checks which item's events reach the trace or
 * which collider the router returns. Build resets the engine and creates the whole scene, so it
 * runs before any tap or query, and a table case's change comes between Build and Tap. The
 * expected winners follow from the search order: the deeper camera first, then the nearest
 * collider it sees, then the later one on a tie.
 */
#include "InputFixture.h"

#include <functional>
#include <map>

namespace inputtest {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::TapItem;
using engine::Vector2;
using Strings = std::vector<std::string>;

constexpr int kHiddenLayer = 8;
// The highest layer there is: a member there is drawn and tapped like any other.
constexpr int kPopupLayer = engine::GameObject::kLayerCount - 1;

// Two cameras: the scene's (depth 0, every layer but the hidden one) and a popup's (depth 5, the popup layer),
// with overlapping tap areas, two equally near twins and two curtains, inactive at first.
class TapRoutingTest : public InputTest {
protected:
    // Resetting first lets one test build repeatedly: the pointers and map entries are overwritten
    // with the new scene's objects, and what an earlier case disabled or resized is gone. Twin B
    // has to be created after twin A to win their tie.
    void Build() {
        engine::Engine::Reset();
        engine::Input::Reset();
        trace.clear();
        // The popup layer stays in this mask, so the popup and its curtain are candidates for the
        // scene camera too.
        sceneCamera = MakeCamera("scene cam", 0, ~engine::Camera::LayerBit(kHiddenLayer));
        popupCamera = MakeCamera("popup cam", 5, engine::Camera::LayerBit(kPopupLayer));
        items["back"] = MakeItem("back", {0, 0, 5}, {2, 2, 0});
        items["front"] = MakeItem("front", {0, 0, 1});
        items["side"] = MakeItem("side", {2.5f, 0, 0});
        items["unseen"] = MakeItem("unseen", {-2.5f, 0, 0}, {1, 1, 0}, kHiddenLayer);
        // At z -5 this is nearer than the popup at z 5 on the same spot, so the popup can win
        // there only through its camera's depth.
        items["near"] = MakeItem("near", {0, 4, -5});
        items["popup"] = MakeItem("popup", {0, 4, 5}, {2, 1, 0}, kPopupLayer);
        items["twin A"] = MakeItem("twin A", {0, -4, 0});
        items["twin B"] = MakeItem("twin B", {0, -4, 0});
        popupCurtain = MakeBox("popup curtain", {0, 0, 8}, {8.64f, 15.36f, 0}, kPopupLayer);
        popupCurtain->SetActive(false);
        sceneCurtain = MakeBox("scene curtain", {0, 0, -1}, {8.64f, 15.36f, 0});
        sceneCurtain->SetActive(false);
    }

public:
    // Public because the lambdas in the case tables reach these through a TapRoutingTest
    // reference, while a TEST_F body belongs to a derived class and may not use protected members
    // that way.
    engine::Camera* sceneCamera = nullptr;
    engine::Camera* popupCamera = nullptr;
    std::map<std::string, TapItem*> items;
    GameObject* popupCurtain = nullptr;
    GameObject* sceneCurtain = nullptr;
};

TEST_F(TapRoutingTest, TheTapGoesToTheRightItemOrNowhere) {
    struct Case {
        const char* name;
        std::function<void(TapRoutingTest&)> change;
        Vector2 world;
        const char* winner; // empty: nothing reached
    };
    const auto none = [](TapRoutingTest&) {};
    const Case cases[] = {
        {"the nearest of overlapping areas", none, {0, 0}, "front"},
        {"the farther one where the nearer does not reach", none, {0.8f, 0}, "back"},
        {"a deeper camera first, though its item is farther", none, {0, 4}, "popup"},
        {"without that camera the nearer item below wins",
         [](TapRoutingTest& t) { t.popupCamera->SetEnabled(false); },
         {0, 4},
         "near"},
        {"a layer no camera sees", none, {-2.5f, 0}, ""},
        {"a disabled collider is passed over",
         [](TapRoutingTest& t) { t.items["front"]->GetComponent<BoxCollider>()->SetEnabled(false); },
         {0, 0},
         "back"},
        {"an inactive object is passed over",
         [](TapRoutingTest& t) { t.items["front"]->gameObject()->SetActive(false); },
         {0, 0},
         "back"},
        {"a disabled tap item swallows the tap",
         [](TapRoutingTest& t) { t.items["front"]->SetEnabled(false); },
         {0, 0},
         ""},
        {"equally near: the later in hierarchy order", none, {0, -4}, "twin B"},
        {"a popup's curtain swallows what the popup misses",
         [](TapRoutingTest& t) { t.popupCurtain->SetActive(true); },
         {0, 0},
         ""},
        {"... but not the popup in front of it",
         [](TapRoutingTest& t) { t.popupCurtain->SetActive(true); },
         {0, 4},
         "popup"},
        {"a curtain in front on the same camera",
         [](TapRoutingTest& t) { t.sceneCurtain->SetActive(true); },
         {2.5f, 0},
         ""},
        {"a camera is tried only inside its view rectangle",
         [](TapRoutingTest& t) {
             // The curtain reaches far past the view, so only the rectangle keeps the point from it.
             t.popupCurtain->SetActive(true);
             // The usual height of 15.36 would not do. In a view 12.8 units tall squeezed into the
             // upper half of the screen, world y -4 is viewport y -0.625, which that camera would
             // place at y -14.4: past 7.68, but within 50.
             t.popupCurtain->GetComponent<BoxCollider>()->SetSize({100, 100, 0});
             t.popupCamera->SetRect({0, 0.5f, 1, 0.5f});
         },
         {0, -4},
         "twin B"},
        {"the global mask", [](TapRoutingTest&) { engine::TapRouter::SetInputMasked(true); }, {0, 4}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.change(*this);
        Tap(ScreenAt(c.world.x, c.world.y));
        std::string w = c.winner;
        EXPECT_EQ(trace, w.empty() ? Strings{} : (Strings{w + " press", w + " release", w + " click"}));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TapRoutingTest, QueriesGiveTheWinningCollider) {
    Build();
    EXPECT_EQ(engine::TapRouter::ColliderAt(ScreenAt(0, 0)), items["front"]->GetComponent<BoxCollider>());
    EXPECT_EQ(engine::TapRouter::ColliderAt(ScreenAt(-2.5f, 0)), nullptr);
    float distance = 0.0f;
    // The orthographic ray starts on the near plane, 0.3 in front of the camera at z -10.
    EXPECT_EQ(engine::TapRouter::Raycast(*sceneCamera, ScreenAt(0, 4), &distance),
              items["near"]->GetComponent<BoxCollider>());
    // From z -9.7 to the item at z -5.
    EXPECT_NEAR(distance, 4.7f, 1e-4f);
    // The popup is up at y 4 and its curtain is inactive, and the items at the origin are not on
    // this camera's layer.
    EXPECT_EQ(engine::TapRouter::Raycast(*popupCamera, ScreenAt(0, 0)), nullptr);
}

} // namespace
} // namespace inputtest
