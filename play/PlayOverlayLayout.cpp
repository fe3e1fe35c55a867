#include "play/PlayOverlayLayout.h"

#include "board_view/TutorialLayout.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/ZendaHelper.h"
#include "play/PlayItem.h"
#include "play/VoPlayOverlayHandler.h"
#include "scene_framework/SceneMemberLayout.h"

#include <array>
#include <memory>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;

engine::Sprite* Picture(engine::GameObject* object, const Atlas& atlas, const char* frame, float width, float height,
                        bool sliced) {
    auto* sprite = object->AddComponent<engine::Sprite>();
    if (atlas != nullptr) {
        sprite->SetSprite(atlas, frame);
    }
    if (sliced) {
        sprite->SetMode(engine::SpriteMode::Sliced);
    }
    sprite->SetDimensions({width, height});
    return sprite;
}

struct ButtonLook {
    const char* id;
    const char* icon;
};
constexpr std::array<ButtonLook, 4> kButtons{{
    {"hint", "icon_hint"},
    {"bomb", "icon_bomb"},
    {"shuffle", "icon_shuffle"},
    {"timer", "icon_clock"},
}};

PlayItem* BuildButton(engine::Transform* parent, const ButtonLook& look, engine::Vector3 position, const Atlas& ui,
                      const Atlas& tutorial, VoPlayOverlayHandler* handler) {
    const float size = TutorialLayout::kBoosterButtonSize;
    engine::GameObject* object = engine::GameObject::Create(std::string("item_") + look.id, parent);
    object->transform()->SetLocalPosition(position);
    Picture(object, ui, "button_blue", size, size, true);
    auto* button = object->AddComponent<engine::ToolkitButton>();
    object->GetComponent<engine::BoxCollider>()->SetSize({size / 100.0f, size / 100.0f, 0.0f});

    engine::GameObject* icon = engine::GameObject::Create("icon", object->transform());
    icon->transform()->SetLocalPosition({0.0f, 0.05f, -0.01f});
    Picture(icon, ui, look.icon, size * 0.7f, size * 0.7f, false);

    engine::GameObject* locked = engine::GameObject::Create("locked", object->transform());
    locked->transform()->SetLocalPosition({0.0f, 0.0f, -0.02f});
    Picture(locked, ui, "panel_dark", size, size, true)->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    engine::GameObject* lockIcon = engine::GameObject::Create("lock", locked->transform());
    lockIcon->transform()->SetLocalPosition({0.0f, 0.0f, -0.01f});
    Picture(lockIcon, ui, "icon_lock", size * 0.5f, size * 0.5f, false);

    auto* item = object->AddComponent<PlayItem>();
    item->id = look.id;
    item->lockedRoot = locked;
    if (item->id == "hint") {
        engine::GameObject* lure = engine::GameObject::Create("lure", object->transform());
        lure->transform()->SetLocalPosition({0.0f, 0.0f, 0.01f});
        Picture(lure, tutorial, "lure_glow", size * 1.5f, size * 1.5f, false);
        lure->SetActive(false);
        item->lureEffect = lure;
    }
    button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, std::string("OnClickItem_") + look.id,
        [handler, item](engine::ToolkitButton*) { handler->OnClickItem(item); });
    return item;
}

} // namespace

VoPlayOverlayHandler* BuildPlayOverlay(engine::Transform* overlayRoot, int layer, float cameraDepth) {
    const Atlas ui = engine::SpriteCollection::Get("atlases/ui");
    const Atlas tutorial = engine::SpriteCollection::Get("atlases/tutorial");
    SceneMember built = BuildSceneMember(VoPlayOverlayHandler::kOverlayName, overlayRoot, layer, cameraDepth);
    engine::GameObject* member = built.member;
    auto* handler = member->AddComponent<VoPlayOverlayHandler>();
    handler->cam = built.cam;
    handler->curtain = built.curtain;

    engine::GameObject* bar = engine::GameObject::Create("items", member->transform());
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        engine::Transform* parent = bar->transform();
        if (std::string(kButtons[i].id) == "timer") {
            engine::GameObject* timerRoot = engine::GameObject::Create("timerItemRoot", bar->transform());
            handler->timerItemRoot = timerRoot;
            parent = timerRoot->transform();
        }
        handler->items.emplace_back(
            BuildButton(parent, kButtons[i], TutorialLayout::kBoosterButtonPositions[i], ui, tutorial, handler));
    }

    // The booster row keeps to the bottom of the view, inside the safe area.
    AnchorToSafeEdge(bar, built.cam, AdaptDir::Bottom);

    ZendaHelper::SetLayer(member, layer);
    member->SetActive(false);
    return handler;
}
