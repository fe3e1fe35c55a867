#include "scene_framework/PopupShellLayout.h"

#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupAnimation.h"

engine::Sprite* AddSlicedFrame(engine::GameObject* object, const std::shared_ptr<const engine::SpriteCollection>& atlas,
                               const char* frame, engine::Vector2 size) {
    auto* sprite = object->AddComponent<engine::Sprite>();
    if (atlas != nullptr) {
        sprite->SetSprite(atlas, frame);
    }
    sprite->SetMode(engine::SpriteMode::Sliced);
    sprite->SetDimensions(size);
    return sprite;
}

PopupShell BuildPopupShell(const std::string& name, engine::Transform* popupRoot, int layer, const char* panelFrame,
                           engine::Vector2 panelSize, float dimAlpha) {
    PopupShell shell;
    shell.atlas = engine::SpriteCollection::Get("atlases/pages");
    shell.built = BuildSceneMember(name, popupRoot, layer);
    engine::GameObject* member = shell.built.member;

    // Behind the panel and larger than any screen of the design's width.
    shell.bg = engine::GameObject::Create("bg", member->transform());
    shell.bg->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    AddSlicedFrame(shell.bg, shell.atlas, "loading_back", {900.0f, 1500.0f})->SetColor({0.0f, 0.0f, 0.0f, dimAlpha});

    // The panel rests at the popup's origin, where the show movement ends.
    shell.panel = engine::GameObject::Create("panel", member->transform());
    AddSlicedFrame(shell.panel, shell.atlas, panelFrame, panelSize);

    shell.animation = member->AddComponent<PopupAnimation>();
    shell.animation->SetCam(shell.built.cam);
    shell.animation->SetTarget(shell.panel);
    shell.animation->SetBG(shell.bg);
    shell.animation->SetShowDirection(PopupAnimation::DIRECTION::UP);
    shell.animation->SetCloseDirection(PopupAnimation::DIRECTION::DOWN);
    return shell;
}

void FinishPopupShell(const PopupShell& shell, int layer) {
    ZendaHelper::SetLayer(shell.built.member, layer);
    shell.built.member->SetActive(false);
}
