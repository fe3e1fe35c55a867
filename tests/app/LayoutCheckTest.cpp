// The layout check notices each kind of fault it is for, and passes what fits: small scenes on a notched 9:19.5
// phone (1080 x 2340, bands of 90 pixels at the top and 60 at the bottom) seen through a camera that keeps the
// design's width (size 7.8: 150 pixels per unit, the safe area from y -7.4 to 7.2).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board_view/TileUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ScreenAdaptControl.h"
#include "tests/support/LayoutCheck.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// What is shown on the screen "s".
layout_check::ScreenPieces Named(std::vector<GameObject*> whole = {}, std::vector<GameObject*> backdrops = {},
                                 GameObject* board = nullptr) {
    // The pieces listed here are those whose drawing is judged. Colliders and canvas buttons need
    // no listing: several cases name nothing and still expect a fault from them.
    return {"s", std::move(whole), std::move(backdrops), board};
}

// Holds the phone, the builders for tap areas and sprites, and one white sprite sheet the cases
// draw with. Screen, graphics and canvas state is global, so it is cleared both before and after
// the test to keep it from leaking into or out of others.
class LayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        auto texture = std::make_shared<engine::Texture>(8, 8, engine::Color32(255, 255, 255, 255));
        std::vector<engine::SpriteFrame> frames(1);
        frames[0].name = "white";
        frames[0].width = 8;
        frames[0].height = 8;
        // At 100 pixels per unit, a sheet 200 wide spans 2 units in the scene.
        atlas = std::make_shared<engine::SpriteCollection>(
            "white", std::vector{engine::SpriteAtlas::Create("white", texture, frames, 100.0f)});
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::Engine::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::CanvasSystem::Reset();
        ScreenAdaptControl::Reset();
    }

    // The phone and its camera, afresh.
    static void Phone() {
        // Drops the objects of the case before, whose colliders would otherwise be reported again
        // in this one.
        engine::Engine::Reset();
        // A failed ASSERT in this helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(engine::Screen::SetSize(1080, 2340));
        ASSERT_TRUE(engine::Screen::SetSafeAreaInsets(90, 60));
        GameObject* object = GameObject::Create("cam");
        object->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        // The size is half the view's height: 15.6 units high and 1080 / 150 = 7.2 wide. The
        // screen's edges are therefore at x -3.6 and 3.6, y -7.8 and 7.8, the limits the cases are
        // measured against.
        object->AddComponent<engine::Camera>()->SetOrthographicSize(7.8f);
    }
    // The box is centred on `at`, so it reaches half its size to each side.
    static GameObject* Collider(const char* name, Vector3 at, Vector3 size) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(at);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        return object;
    }
    // A sprite of `width` x `height` design pixels (100 per unit).
    GameObject* Sheet(const char* name, engine::Transform* parent, Vector3 at, float width, float height,
                      float alpha = 1.0f) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform()->SetLocalPosition(at);
        auto* sprite = object->AddComponent<engine::Sprite>();
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(sprite->SetSprite(atlas, "white"));
        sprite->SetMode(engine::SpriteMode::Sliced);
        // The drawn size comes from these dimensions, not from the 8 x 8 frame.
        sprite->SetDimensions({width, height});
        sprite->SetColor({1.0f, 1.0f, 1.0f, alpha});
        return object;
    }

    std::shared_ptr<engine::SpriteCollection> atlas;
};

TEST_F(LayoutCheckTest, FindsEachFaultAndPassesWhatFits) {
    // A case fails on a surplus fault as well as on a missing one, so the pieces that fit are
    // tested by their silence.
    struct Case {
        const char* what;
        // Builds the scene and names what it shows.
        std::function<layout_check::ScreenPieces()> build;
        // A fragment of each fault expected, in order.
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a button inside the safe area",
         [] {
             // Top edge at 6.6 + 0.5 = 7.1, just under the safe area's 7.2.
             Collider("button", {0.0f, 6.6f, 0.0f}, {1.0f, 1.0f, 0.0f});
             return Named();
         },
         {}},
        {"a button reaching under the notch",
         [] {
             // Top edge at 7.3, or 1170 + 7.3 x 150 = 2265 pixels, 15 past the safe area's top at
             // 2250.
             Collider("button", {0.0f, 6.8f, 0.0f}, {1.0f, 1.0f, 0.0f});
             return Named();
         },
         {"s: button takes taps outside the safe area (x 465.0..615.0, y 2115.0..2265.0"}},
        {"a button cut by the side of the screen",
         [] {
             // Reaches from x 3.15 to 3.65, so 0.05 units are cut off at the edge, 3.6.
             Collider("arrow", {3.4f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f});
             return Named();
         },
         {"s: arrow takes taps outside the safe area"}},
        {"a button off the screen, as on a page beside the one shown, and a flat box",
         [] {
             // Starts at x 6.7, wholly past the edge at 3.6: nothing of it can be tapped, unlike
             // the arrow that is cut in part.
             Collider("cell", {7.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f});
             // Lies in the notch's band, but a box without area takes no taps.
             Collider("unsized", {0.0f, 7.7f, 0.0f}, {0.0f, 0.0f, 0.0f});
             return Named();
         },
         {}},
        {"curtains over the whole screen and one short of its bands",
         [] {
             // 1.2 times the view in both directions. It leaves the safe area too, yet passes
             // because it covers the whole screen.
             Collider("curtain", {0.0f, 0.0f, 0.0f}, {8.64f, 18.72f, 1.2f});
             // Spans y -7.4 to 7.4 and so covers the safe area, but leaves 0.4 units, 60 pixels,
             // open at the top and at the bottom.
             Collider("blocker", {0.0f, 0.0f, 0.0f}, {7.2f, 14.8f, 0.0f});
             return Named();
         },
         {"s: blocker catches taps over the safe area but leaves some of the screen open"}},
        {"a bar with a sprite past the side and an invisible one",
         [this] {
             GameObject* bar = GameObject::Create("bar");
             // 2 units wide around x 2.9, so its right side is at 3.9, past 3.6.
             Sheet("score", bar->transform(), {2.9f, 6.5f, 0.0f}, 200.0f, 60.0f);
             // Reaches up to y 10, far off the screen, but with alpha 0 it draws nothing and must
             // not be reported.
             Sheet("glow", bar->transform(), {0.0f, 8.0f, 0.0f}, 400.0f, 400.0f, 0.0f);
             // Its left side is at -2.8 - 0.6 = -3.4, inside the edge.
             Sheet("ring", bar->transform(), {-2.8f, 6.5f, 0.0f}, 120.0f, 120.0f);
             return Named({bar});
         },
         {"s: bar/score is drawn past the screen's edge"}},
        {"a backdrop of the design's size and one that covers the view",
         [this] {
             // 7.2 x 12.8 units: as wide as the view, but it ends at y 6.4 of 7.8, so all four
             // corners stay bare.
             GameObject* small = Sheet("small", nullptr, {0.0f, 0.0f, 1.0f}, 720.0f, 1280.0f);
             GameObject* grown = GameObject::Create("grown");
             // 7.6 x 16 units, past the view on each side. The sheet is a child, so a backdrop is
             // judged by what is drawn beneath it.
             Sheet("sky", grown->transform(), {0.0f, 0.0f, 1.0f}, 760.0f, 1600.0f);
             return Named({}, {small, grown});
         },
         {"s: small leaves the screen's lower left corner bare", "lower right", "upper left", "upper right"}},
        {"a board with a tile inside and one past the bottom",
         [this] {
             GameObject* board = GameObject::Create("board");
             // The lower face spans y -8.02 to -6.98 and crosses the bottom edge at -7.8. Only the
             // face is moved, the tile object stays at the origin, so the drawn sprite is what has
             // to be measured.
             for (const auto& [name, y] : {std::pair{"tile0", 0.0f}, std::pair{"tile1", -7.5f}}) {
                 GameObject* tile = GameObject::Create(name, board->transform());
                 tile->AddComponent<TileUI>();
                 Sheet("face", tile->transform(), {0.0f, y, 0.0f}, 75.0f, 104.0f);
             }
             return Named({}, {}, board);
         },
         {"s: board/tile1/face is a tile drawn past the screen's edge"}},
        {"a board showing no tile",
         [] { return Named({}, {}, GameObject::Create("board")); },
         {"s: the board board shows no tile"}},
        {"a canvas button in the band at the bottom and one above it",
         [] {
             GameObject* canvas = GameObject::Create("Canvas");
             canvas->AddComponent<engine::Canvas>();
             // Heights are in pixels from the bottom edge. The low button spans -10 to 50, under
             // the safe area's start at 60, and the high one 270 to 330.
             for (const auto& [name, y] : {std::pair{"low", 20.0f}, std::pair{"high", 300.0f}}) {
                 GameObject* object = GameObject::Create(name, canvas->transform());
                 auto* rect = object->AddComponent<engine::RectTransform>();
                 rect->SetAnchorMin({0.5f, 0.0f});
                 rect->SetAnchorMax({0.5f, 0.0f});
                 rect->SetSizeDelta({100.0f, 60.0f});
                 rect->SetAnchoredPosition({0.0f, y});
                 object->AddComponent<engine::Button>();
             }
             return Named();
         },
         {"s: Canvas/low is a canvas button outside the safe area"}},
        // The strip: 1080 / 720 x 100 = 150 pixels over the safe area's bottom edge at 60.
        {"a canvas button in the ad banner's strip; one that takes no taps; one above the strip",
         [] {
             GameObject* canvas = GameObject::Create("Canvas");
             canvas->AddComponent<engine::Canvas>();
             // The strip runs from 60 to 210. Buttons at 150 span 120 to 180, inside it but clear
             // of the bottom band, and the one at 260 starts at 230.
             for (const auto& [name, y] : {std::pair{"inStrip", 150.0f}, std::pair{"mute", 150.0f},
                                           std::pair{"above", 260.0f}}) {
                 GameObject* object = GameObject::Create(name, canvas->transform());
                 auto* rect = object->AddComponent<engine::RectTransform>();
                 rect->SetAnchorMin({0.5f, 0.0f});
                 rect->SetAnchorMax({0.5f, 0.0f});
                 rect->SetSizeDelta({100.0f, 60.0f});
                 rect->SetAnchoredPosition({0.0f, y});
                 // The mute button matches the one in the strip in all but this flag, so its
                 // silence shows that the flag decides. The string_view compares the text, where a
                 // plain comparison would compare pointers.
                 object->AddComponent<engine::Image>()->SetRaycastTarget(std::string_view(name) != "mute");
                 object->AddComponent<engine::Button>();
             }
             return Named();
         },
         {"s: Canvas/inStrip is a canvas button in the ad banner's strip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the build, since it clears the objects and sets up the screen and
        // camera the new ones are seen through.
        Phone();
        const std::vector<std::string> faults = layout_check::Check(c.build());
        // Fatal on a mismatch, because the loop below indexes both lists together.
        ASSERT_EQ(faults.size(), c.faults.size()) << (faults.empty() ? std::string("no fault") : faults.front());
        for (std::size_t i = 0; i < faults.size(); ++i)
            EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
    }
}

} // namespace
