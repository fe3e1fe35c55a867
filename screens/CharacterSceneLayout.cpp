/*
 * Builds the dress-up scene in code: a scrolling grid of item cells under five tabs, the mascot
 * with its sparkle effect, and a buy button, placed under the member node of the shared screen
 * frame. BuildCharacterScene registers the cell template first, then adds the scene handler and
 * gives it pointers to the parts it drives; scrolling, tab changes and the buttons call back into
 * that handler. The cells themselves are not made here, only their template. Layout is in world
 * units, but sprite sizes are in pixels, and the grid's inner units are scaled once more.
 */
#include "screens/CharacterSceneLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Delegate.h"
#include "engine/core/Templates.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ScrollableArea.h"
#include "engine/ui/ToggleButton.h"
#include "engine/ui/ToggleButtonGroup.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"
#include "screens/ScreenFrameLayout.h"
#include "screens/TobbinLayout.h"
#include "screens/TopBarLayout.h"
#include "screens/VoCharacterItem.h"
#include "screens/VoCharacterSceneHandler.h"
#include "screens/VoTobbin.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Atlas = std::shared_ptr<const engine::SpriteCollection>;

// Turns world units into sprite pixels: the cell's 1.8 units match its plate of 180 pixels.
constexpr float kPixelsPerUnit = 100.0f;
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The cell, in the grid's own units (the grid is drawn at kGridScale).
constexpr float kCellSize = 1.8f;
// The grid: two rows of five cells show between the tabs and the mascot; the rest scroll behind covers.
constexpr float kGridScale = 0.66f;
// World height of the grid's origin, not of its top: the first row lies above it, which is why the
// window's top is worked out separately.
constexpr float kGridY = 1.05f;
constexpr float kGridZ = 0.6f;
// The grid's window in world units: the top of the first row to the bottom of the second.
constexpr float kWindowTop = kGridY + kGridScale * (1.5f + kCellSize / 2.0f + 0.1f);
constexpr float kWindowBottom = kWindowTop - kGridScale * 2.0f * 2.4f;
// In front of the scrolled cells, behind everything else.
constexpr float kCoverZ = 0.3f;
// A smaller z is nearer the viewer: the grid's plate at 0.8, the cells around 0.6, the covers at
// 0.3, these shadows at 0.25, the tabs and buttons at -0.1. A part moved out of this order would
// show through a cover or vanish behind it.
constexpr float kShadowZ = 0.25f;
constexpr float kTabY = 3.6f;
constexpr float kFrontZ = -0.1f;

// Array order is the order on screen from left to right, and the length sets how many tabs are
// built. The spacing further down is worked out for five.
const std::array<const char*, 5> kTabCaptions{"HEAD", "FACE", "BODY", "ITEM", "SET"};

// Without an atlas the sprite component is still added, so callers can use the result unchecked.
// Leaving out the size keeps the sprite's own dimensions; only the width is tested.
engine::Sprite* Picture(GameObject* object, const Atlas& atlas, const char* frame, engine::Vector2 size = {}) {
    auto* sprite = object->AddComponent<engine::Sprite>();
    if (atlas != nullptr) {
        sprite->SetSprite(atlas, frame);
    }
    if (size.x > 0.0f) {
        sprite->SetDimensions(size);
    }
    return sprite;
}

GameObject* BuildCharacterItemTemplate() {
    const Atlas atlas = engine::SpriteCollection::Get(VoCharacterItem::kAtlas);
    GameObject* root = GameObject::Create("characteritem");
    // The tap box is as large as the plate, in the grid's units, so it shrinks with the grid's
    // scale.
    root->AddComponent<engine::BoxCollider>()->SetSize({kCellSize, kCellSize, 0.0f});
    auto* tap = root->AddComponent<engine::TapItem>();
    // Taps reach the cell as a named message to this root, so the VoCharacterItem component has to
    // sit on the same object.
    tap->SetSendMessageTarget(root);
    tap->SetClickMessage(VoCharacterItem::kClickMessage);
    auto* cell = root->AddComponent<VoCharacterItem>();
    engine::Transform* t = root->transform();

    // The try-on glow behind the plate's edge, the plate, the thumbnail, then the marks in front.
    GameObject* select = AddNode(t, "select", {0.0f, 0.0f, 0.02f});
    // At 200 pixels against the plate's 180, the glow shows as a rim of 10 pixels on each side.
    Picture(select, atlas, "cell_select", {200.0f, 200.0f});
    select->SetActive(false);
    cell->select = select;
    Picture(AddNode(t, "plate", {0.0f, 0.0f, 0.0f}), atlas, "cell_plate", {180.0f, 180.0f})
        ->SetMode(engine::SpriteMode::Sliced);
    cell->image = Picture(AddNode(t, "image", {0.0f, 0.12f, -0.01f}), atlas, "0_cap_s", {120.0f, 120.0f});

    // The coin and the price share one parent, so switching priceRoot off hides both together.
    GameObject* priceRoot = AddNode(t, "priceRoot", {0.0f, -0.62f, -0.02f});
    Picture(AddNode(priceRoot->transform(), "coin", {-0.5f, 0.0f, 0.0f}), atlas, "icon_coin", {40.0f, 40.0f});
    cell->price = AddLabelObject(priceRoot->transform(), "price", {0.15f, 0.0f, 0.0f}, "0", 34, kPopupInk);
    cell->priceRoot = priceRoot;

    GameObject* typeMark = AddNode(t, "typeMark", {0.55f, -0.55f, -0.03f});
    cell->typeMark = Picture(typeMark, atlas, "lock_collection", {56.0f, 56.0f});
    typeMark->SetActive(false);
    GameObject* check = AddNode(t, "checkMark", {0.55f, 0.55f, -0.03f});
    Picture(check, atlas, "mark_check", {60.0f, 60.0f});
    check->SetActive(false);
    cell->checkMark = check;
    return root;
}

// A band in the backdrop's colour that hides the cells scrolled out of the window; a box keeps their taps too.
void AddCover(GameObject* member, const char* name, float edgeY, float direction) {
    // The direction is 1 for a cover that reaches up from the edge and -1 for one that reaches
    // down. The centre lies half the height beyond the edge: the top cover, with its edge at 2.70,
    // is centred on 14.70 and fills 2.70 to 26.70.
    constexpr float kHeight = 24.0f; // beyond the tallest view
    GameObject* cover = AddNode(member->transform(), name, {0.0f, edgeY + direction * kHeight / 2.0f, kCoverZ});
    Picture(cover, engine::SpriteCollection::Get(VoCharacterItem::kAtlas), "cover",
            {7.2f * 4.0f * kPixelsPerUnit, kHeight * kPixelsPerUnit})
        ->SetMode(engine::SpriteMode::Sliced);
    // Taps are caught only inside the design screen's safe band, above the banner strip.
    GameObject* catcher = AddNode(member->transform(), (std::string(name) + "Taps").c_str(), {0.0f, 0.0f, kCoverZ});
    // The outer limit of the tap box on this cover's side. The top box runs from 2.70 to 5.2, so
    // it is 2.5 high and centred on 3.95; the bottom one runs from -0.468 to -4.9, 4.432 high and
    // centred on -2.684.
    const float far = direction > 0.0f ? 5.2f : -4.9f;
    // Sorting the two heights lets one formula serve both directions and keeps the box's height
    // positive.
    const float top = std::max(edgeY, far);
    const float bottom = std::min(edgeY, far);
    catcher->transform()->SetLocalPosition({0.0f, (top + bottom) / 2.0f, kCoverZ});
    catcher->AddComponent<engine::BoxCollider>()->SetSize({7.0f, top - bottom, 0.0f});
    // Nothing is bound to this tap item: it takes the tap meant for a hidden cell and does nothing
    // with it. The tabs, at z -0.1, lie in front of the top box.
    catcher->AddComponent<engine::TapItem>();
}

} // namespace

void RegisterCharacterItemTemplate() {
    // Every build of the scene calls this, so a template that is already registered is left alone.
    if (!engine::Templates::Contains(VoCharacterItem::kTemplateName)) {
        engine::Templates::Register(VoCharacterItem::kTemplateName, BuildCharacterItemTemplate);
    }
}

VoCharacterSceneHandler* BuildCharacterScene(engine::Transform* gameSceneRoot, int layer) {
    // Comes before the handler is added, so the cell template already exists when the handler
    // first needs it.
    RegisterCharacterItemTemplate();
    const ScreenFrame frame =
        BuildScreenFrame(VoCharacterSceneHandler::kSceneName, gameSceneRoot, layer, "DRESS UP", 5.7f);
    GameObject* member = frame.built.member;
    const Atlas atlas = engine::SpriteCollection::Get(VoCharacterItem::kAtlas);
    auto* handler = member->AddComponent<VoCharacterSceneHandler>();
    handler->cam = frame.built.cam;
    handler->curtain = frame.built.curtain;

    AddBackButton(frame, handler, [handler](engine::ToolkitButton* button) { handler->OnClickBack(button); });
    AnchorToSafeEdge(BuildTopBar(member->transform(), {0.0f, 4.6f, kFrontZ}), frame.built.cam, AdaptDir::Top);

    // The grid: a vertical scroll area whose content holds the pooled cells.
    GameObject* plate = AddNode(member->transform(), "gridPlate", {0.0f, (kWindowTop + kWindowBottom) / 2.0f, 0.8f});
    // The plate is centred on the window and 0.2 units taller, which leaves a margin of 0.1 above
    // and below: (3.168 + 0.2) * 100 = 336.8 pixels.
    Picture(plate, atlas, "grid_plate", {700.0f, (kWindowTop - kWindowBottom + 0.2f) * kPixelsPerUnit})
        ->SetMode(engine::SpriteMode::Sliced);
    GameObject* grid = AddNode(member->transform(), "scrollArea", {0.0f, kGridY, kGridZ});
    grid->transform()->SetLocalScale({kGridScale, kGridScale, 1.0f});
    grid->AddComponent<engine::BoxCollider>()->SetSize({10.0f, 4.9f, 0.0f});
    // In grid units the box's top is at 2.5, the same height as the window's top, and its centre
    // is half of 4.9 lower, at 0.05. Changing the height in the line above means changing the 2.45
    // here too. In world units it covers about 6.6 by 3.23.
    grid->GetComponent<engine::BoxCollider>()->SetCenter({0.0f, 1.5f + kCellSize / 2.0f + 0.1f - 2.45f, 0.0f});
    grid->AddComponent<engine::TapItem>();
    auto* area = grid->AddComponent<engine::ScrollableArea>();
    area->SetAxis(engine::ScrollAxis::Vertical);
    area->SetMomentumEnabled(true);
    GameObject* content = AddNode(grid->transform(), "tabContent", {0.0f, 0.0f, 0.0f});
    // The cells hang under a node of their own, so scrolling can move them while the drag box
    // stays on the grid.
    area->SetContent(content->transform());
    area->onScroll += engine::Delegate<engine::ScrollableArea*>::Bind(
        handler, "OnScroll", [handler](engine::ScrollableArea*) { handler->OnScroll(); });
    handler->scrollArea = area;
    handler->tabContent = content;

    AddCover(member, "topCover", kWindowTop, 1.0f);
    AddCover(member, "bottomCover", kWindowBottom, -1.0f);
    GameObject* topShadow = AddNode(member->transform(), "topShadow", {0.0f, kWindowTop - 0.2f, kShadowZ});
    // Each shadow is 0.4 units high and centred 0.2 inside the window, so its outer side meets the
    // cover's edge: the top one fills 2.70 down to 2.30.
    Picture(topShadow, atlas, "shadow", {680.0f, 40.0f})->SetMode(engine::SpriteMode::Sliced);
    handler->topShadow = topShadow;
    GameObject* bottomShadow = AddNode(member->transform(), "bottomShadow", {0.0f, kWindowBottom + 0.2f, kShadowZ});
    Picture(bottomShadow, atlas, "shadow", {680.0f, 40.0f})->SetMode(engine::SpriteMode::Sliced);
    handler->bottomShadow = bottomShadow;

    // The five tabs, one category each.
    GameObject* tabs = AddNode(member->transform(), "tabs", {0.0f, kTabY, kFrontZ});
    auto* group = tabs->AddComponent<engine::ToggleButtonGroup>();
    std::vector<engine::ToggleButton*> toggles;
    for (std::size_t i = 0; i < kTabCaptions.size(); ++i) {
        const std::string name = "tab" + std::to_string(i);
        GameObject* tab =
            AddNode(tabs->transform(), name.c_str(), {-2.72f + 1.36f * static_cast<float>(i), 0.0f, 0.0f});
        // Centres run from -2.72 to 2.72 in steps of 1.36, and a box of 1.28 leaves a gap of 0.08
        // between neighbours. The face's 128 by 80 pixels match the box.
        tab->AddComponent<engine::BoxCollider>()->SetSize({1.28f, 0.8f, 0.0f});
        auto* tap = tab->AddComponent<engine::TapItem>();
        auto* toggle = tab->AddComponent<engine::ToggleButton>();
        engine::Sprite* face = Picture(tab, atlas, "tab_off", {128.0f, 80.0f});
        face->SetMode(engine::SpriteMode::Sliced);
        toggle->SetStateSprite(face, "tab_on", "tab_off");
        AddLabelObject(tab->transform(), "label", {0.0f, 0.04f, -0.01f}, kTabCaptions[i], 30, kWhite);
        // Each tab binds under its own name, so the five bindings on the same handler stay
        // distinct. This click is separate from the group's onChange, which reports a change of
        // selection.
        tap->onClick += engine::Delegate<engine::TapItem*>::Bind(
            handler, name, [handler](engine::TapItem*) { handler->OnClickTab(); });
        toggles.push_back(toggle);
    }
    // The toggles go in before onChange is bound, so nothing the group raises while taking them
    // reaches the handler.
    group->SetToggles(toggles);
    group->onChange += engine::Delegate<engine::ToggleButtonGroup*>::Bind(
        handler, "OnChangeTab", [handler](engine::ToggleButtonGroup*) { handler->OnChangeTab(); });
    handler->toggleGroup = group;

    // The mascot draws on the scene's layer; the handler dresses and places it on every entry.
    if (GameObject* mascot = BuildTobbin(member->transform())) {
        handler->tobbin = mascot->GetComponent<VoTobbin>();
    }
    GameObject* effect = AddNode(member->transform(), "wearItemEffect", {0.0f, -2.4f, -1.2f});
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->SetDuration(0.4f);
    particles->SetLoop(false);
    particles->SetStartLifetime(0.4f, 0.7f);
    particles->SetStartSpeed(1.0f, 2.2f);
    particles->SetStartSize(0.12f, 0.24f);
    particles->SetStartColor(engine::Color32{255, 236, 120, 255});
    // With no steady rate and no loop, one play gives a single burst of 18 sparkles, the last of
    // them gone after 0.7 s.
    particles->SetEmissionRate(0.0f);
    particles->AddBurst(0.0f, 18);
    if (atlas != nullptr) {
        particles->SetSprite(atlas, "wear_sparkle");
    }
    // Keeps the effect quiet while the scene is built; the handler plays it through
    // wearItemEffect.
    particles->Stop();
    handler->wearItemEffect = particles;

    // The buy button beside the mascot: the coin and the tried-on outfit's price.
    engine::ToolkitButton* buy = AddScreenButton(member->transform(), "purchaseBtn", frame, "button_green",
                                                 {2.35f, -2.6f, kFrontZ}, {220.0f, 110.0f}, "", handler,
                                                 [handler](engine::ToolkitButton*) { handler->OnClickPurchaseBtn(); });
    // The button's own caption is empty because its coin, price and "BUY" label are separate
    // children. They move and hide with it.
    engine::Transform* buyT = buy->transform();
    Picture(AddNode(buyT, "coin", {-0.55f, 0.04f, -0.01f}), atlas, "icon_coin", {56.0f, 56.0f});
    handler->purchasePrice = AddLabelObject(buyT, "purchasePrice", {0.2f, 0.04f, -0.01f}, "0", 44, kWhite);
    AddLabelObject(buyT, "caption", {0.0f, 0.75f, -0.01f}, "BUY", 34, kPopupInk);
    handler->purchaseBtn = buy->gameObject();
    // Starts hidden; the handler brings it up through purchaseBtn.
    buy->gameObject()->SetActive(false);

    FinishScreenFrame(frame, layer);
    return handler;
}
