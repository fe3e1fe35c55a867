/*
 * Builds the booster row of the play screen: four buttons, each with an icon, a lock cover, a
 * count badge and a spark burst. BuildPlayOverlay loads the atlases once and lets BuildButton make
 * each button and fill the references of its PlayItem, which later decides what is shown. A click
 * travels from the ToolkitButton to the overlay handler together with that PlayItem. The layer is
 * set and the member switched off only after the whole tree is built.
 */
#include "play/PlayOverlayLayout.h"

#include "board_view/TutorialLayout.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/ZendaHelper.h"
#include "play/PlayItem.h"
#include "play/VoPlayOverlayHandler.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"

#include <array>
#include <memory>

namespace {

// Used both to create the row and to find it again in PlayOverlayBoosterRow, so the two cannot
// drift apart.
constexpr const char* kBoosterRowName = "items";

using Atlas = std::shared_ptr<const engine::SpriteCollection>;

// Width and height are in pixels, unlike the local positions and the collider, which are in units
// of 100 pixels. A missing atlas leaves a blank sprite of the right size.
engine::Sprite* Picture(engine::GameObject* object, const Atlas& atlas, const char* frame, float width, float height,
                        bool sliced) {
    auto* sprite = object->AddComponent<engine::Sprite>();
    if (atlas != nullptr) {
        sprite->SetSprite(atlas, frame);
    }
    // Sliced is meant for frames stretched to the button's size; icons and badges keep the
    // sprite's default mode.
    if (sliced) {
        sprite->SetMode(engine::SpriteMode::Sliced);
    }
    sprite->SetDimensions({width, height});
    return sprite;
}

// The id becomes PlayItem::id, which is the key for the wallet and the unlock state, and is also
// part of the object's and the click delegate's names.
struct ButtonLook {
    const char* id;
    const char* icon;
};
// The order matters: entry i takes kBoosterButtonPositions[i], so moving an entry moves its
// button.
constexpr std::array<ButtonLook, 4> kButtons{{
    {"hint", "icon_hint"},
    {"bomb", "icon_bomb"},
    {"shuffle", "icon_shuffle"},
    {"timer", "icon_clock"},
}};

struct Atlases {
    Atlas ui;
    Atlas tutorial;
    Atlas results;
};

constexpr float kBadgeSize = 56.0f;
constexpr engine::Color kBadgeInk{1.0f, 1.0f, 1.0f, 1.0f};

// The count badge at the button's upper right corner: the count held ("amount") or, when none is held, a plus.
void BuildBadge(engine::GameObject* button, PlayItem* item, const Atlas& results) {
    // Kept low enough that it hardly rises above the button, towards the board.
    const float half = TutorialLayout::kBoosterButtonSize / 200.0f;
    // `half` is half the button's side in units. For a 100-pixel button it is 0.5, which puts the
    // badge at (0.39, 0.3); with its own half size of 0.28 it would rise 0.08 above the button's
    // edge.
    engine::GameObject* badge = engine::GameObject::Create("badge", button->transform());
    badge->transform()->SetLocalPosition({half * 0.78f, half * 0.6f, -0.03f});
    item->badgeRoot = badge;

    // "amount" and "plus" lie on the same spot and are both active here; PlayItem::SetItemUI shows
    // the first for a count above 0 and the second otherwise.
    engine::GameObject* amount = engine::GameObject::Create("amount", badge->transform());
    Picture(amount, results, "booster_badge", kBadgeSize, kBadgeSize, false);
    item->amountRoot = amount;
    item->amountText = AddLabelObject(amount->transform(), "amountText", {0.0f, 0.0f, -0.01f}, "0", 30, kBadgeInk);

    engine::GameObject* plus = engine::GameObject::Create("plus", badge->transform());
    Picture(plus, results, "booster_plus", kBadgeSize, kBadgeSize, false);
    AddLabelObject(plus->transform(), "plusText", {0.0f, 0.02f, -0.01f}, "+", 40, kBadgeInk);
    item->plusRoot = plus;
}

// A short burst of sparks over the button when a held booster is used.
void BuildSelectParticle(engine::GameObject* button, PlayItem* item, const Atlas& results) {
    engine::GameObject* object = engine::GameObject::Create("select", button->transform());
    object->transform()->SetLocalPosition({0.0f, 0.0f, -0.04f});
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetDuration(0.3f);
    particles->SetLoop(false);
    particles->SetStartLifetime(0.3f, 0.6f);
    particles->SetStartSpeed(1.0f, 2.2f);
    particles->SetStartSize(0.12f, 0.24f);
    // With no steady emission, the burst of 16 at time 0 is all that each play gives off.
    particles->SetEmissionRate(0.0f);
    particles->AddBurst(0.0f, 16);
    if (results != nullptr) {
        particles->SetSprite(results, "booster_spark");
    }
    // Keeps the sparks still until PlaySelectParticle starts them.
    particles->Stop();
    item->selectParticle = particles;
}

PlayItem* BuildButton(engine::Transform* parent, const ButtonLook& look, engine::Vector3 position,
                      const Atlases& atlases, VoPlayOverlayHandler* handler) {
    const Atlas& ui = atlases.ui;
    const float size = TutorialLayout::kBoosterButtonSize;
    // Gives names such as "item_hint". The depths within a button run from the lure at 0.01 behind
    // it, through the icon, lock cover and badge, to the sparks at -0.04 in front.
    engine::GameObject* object = engine::GameObject::Create(std::string("item_") + look.id, parent);
    object->transform()->SetLocalPosition(position);
    Picture(object, ui, "button_blue", size, size, true);
    auto* button = object->AddComponent<engine::ToolkitButton>();
    // No collider is added here, so the ToolkitButton must bring one along. Its size is converted
    // from pixels to units, so that the touch area matches the picture.
    object->GetComponent<engine::BoxCollider>()->SetSize({size / 100.0f, size / 100.0f, 0.0f});

    engine::GameObject* icon = engine::GameObject::Create("icon", object->transform());
    icon->transform()->SetLocalPosition({0.0f, 0.05f, -0.01f});
    engine::Sprite* image = Picture(icon, ui, look.icon, size * 0.7f, size * 0.7f, false);

    // Covers the icon with a dark, partly transparent plate and a lock. It is left active;
    // PlayItem::Init sets it and the badge from the saved unlock state.
    engine::GameObject* locked = engine::GameObject::Create("locked", object->transform());
    locked->transform()->SetLocalPosition({0.0f, 0.0f, -0.02f});
    Picture(locked, ui, "panel_dark", size, size, true)->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    engine::GameObject* lockIcon = engine::GameObject::Create("lock", locked->transform());
    lockIcon->transform()->SetLocalPosition({0.0f, 0.0f, -0.01f});
    Picture(lockIcon, ui, "icon_lock", size * 0.5f, size * 0.5f, false);

    auto* item = object->AddComponent<PlayItem>();
    item->id = look.id;
    item->itemImage = image;
    item->lockedRoot = locked;
    BuildBadge(object, item, atlases.results);
    BuildSelectParticle(object, item, atlases.results);
    // PlayItem runs its idle timer for "hint" alone, so the other buttons keep an empty
    // lureEffect, which its code skips.
    if (item->id == "hint") {
        engine::GameObject* lure = engine::GameObject::Create("lure", object->transform());
        lure->transform()->SetLocalPosition({0.0f, 0.0f, 0.01f});
        // Half as large again as the button and behind it, so the glow shows as a rim a quarter of
        // the button's side wide.
        Picture(lure, atlases.tutorial, "lure_glow", size * 1.5f, size * 1.5f, false);
        lure->SetActive(false);
        item->lureEffect = lure;
    }
    // All four delegates are bound to the same handler; the id in the name tells them apart, and
    // the captured item tells the handler which booster was tapped.
    button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, std::string("OnClickItem_") + look.id,
        [handler, item](engine::ToolkitButton*) { handler->OnClickItem(item); });
    return item;
}

} // namespace

VoPlayOverlayHandler* BuildPlayOverlay(engine::Transform* overlayRoot, int layer, float cameraDepth) {
    // An atlas that could not be had stays null and is passed on; the helpers then leave out the
    // pictures but build every object.
    const Atlases atlases{engine::SpriteCollection::Get("atlases/ui"),
                          engine::SpriteCollection::Get("atlases/tutorial"),
                          engine::SpriteCollection::Get("atlases/results")};
    SceneMember built = BuildSceneMember(VoPlayOverlayHandler::kOverlayName, overlayRoot, layer, cameraDepth);
    engine::GameObject* member = built.member;
    auto* handler = member->AddComponent<VoPlayOverlayHandler>();
    handler->cam = built.cam;
    handler->curtain = built.curtain;

    engine::GameObject* bar = engine::GameObject::Create(kBoosterRowName, member->transform());
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        engine::Transform* parent = bar->transform();
        // The timer booster gets a root of its own, which lets the handler hide it apart from the
        // rest. That root sits at the row's origin, so the button's position means the same as for
        // the others.
        if (std::string(kButtons[i].id) == "timer") {
            engine::GameObject* timerRoot = engine::GameObject::Create("timerItemRoot", bar->transform());
            handler->timerItemRoot = timerRoot;
            parent = timerRoot->transform();
        }
        // The handler's items follow the order of kButtons, and the positions array must hold an
        // entry for each.
        handler->items.emplace_back(
            BuildButton(parent, kButtons[i], TutorialLayout::kBoosterButtonPositions[i], atlases, handler));
    }

    // The booster row keeps to the bottom of the view, inside the safe area.
    AnchorToSafeEdge(bar, built.cam, AdaptDir::Bottom);

    // Done after the last child is made, so that the booster row and its parts are in the tree
    // when the layer is applied.
    ZendaHelper::SetLayer(member, layer);
    member->SetActive(false);
    return handler;
}

// Looks the row up by name on each call, and returns null for a null overlay or one without such a
// child, so callers must check the result.
engine::GameObject* PlayOverlayBoosterRow(const VoPlayOverlayHandler* overlay) {
    if (overlay == nullptr) {
        return nullptr;
    }
    engine::Transform* row = overlay->transform()->Find(kBoosterRowName);
    return row != nullptr ? row->gameObject() : nullptr;
}
