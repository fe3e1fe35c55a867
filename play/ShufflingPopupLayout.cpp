#include "play/ShufflingPopupLayout.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "foundation/ZendaHelper.h"
#include "play/VoShufflingPopupHandler.h"
#include "scene_framework/PopupAnimation.h"
#include "scene_framework/SceneMemberLayout.h"

#include <memory>

namespace {
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};
} // namespace

VoShufflingPopupHandler* BuildShufflingPopup(engine::Transform* popupRoot, int layer) {
    const auto atlas = engine::SpriteCollection::Get("atlases/pages");
    SceneMember built = BuildSceneMember(VoShufflingPopupHandler::kPopupName, popupRoot, layer);
    engine::GameObject* member = built.member;
    auto* handler = member->AddComponent<VoShufflingPopupHandler>();
    handler->cam = built.cam;
    handler->curtain = built.curtain;

    engine::GameObject* bg = engine::GameObject::Create("bg", member->transform());
    bg->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    auto* dim = bg->AddComponent<engine::Sprite>();
    if (atlas != nullptr) {
        dim->SetSprite(atlas, "loading_back");
    }
    dim->SetMode(engine::SpriteMode::Sliced);
    dim->SetDimensions({900.0f, 1500.0f});
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.3f});

    engine::GameObject* panel = engine::GameObject::Create("panel", member->transform());
    auto* frame = panel->AddComponent<engine::Sprite>();
    if (atlas != nullptr) {
        frame->SetSprite(atlas, "msgbox_panel");
    }
    frame->SetMode(engine::SpriteMode::Sliced);
    frame->SetDimensions({420.0f, 150.0f});

    engine::GameObject* label = engine::GameObject::Create("desc", panel->transform());
    label->transform()->SetLocalPosition({0.0f, 0.0f, -0.01f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->SetFontSize(40);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetColor(kInk);
    text->SetText("Shuffling...");

    auto* animation = member->AddComponent<PopupAnimation>();
    animation->SetCam(built.cam);
    animation->SetTarget(panel);
    animation->SetBG(bg);
    animation->SetShowDirection(PopupAnimation::DIRECTION::UP);
    animation->SetCloseDirection(PopupAnimation::DIRECTION::DOWN);

    ZendaHelper::SetLayer(member, layer);
    member->SetActive(false);
    return handler;
}
