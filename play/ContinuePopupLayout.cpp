#include "play/ContinuePopupLayout.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "play/VoContinuePopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

namespace {
engine::GameObject* Child(engine::Transform* parent, const char* name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

engine::GameObject* Picture(engine::Transform* parent, const char* name,
                            const std::shared_ptr<const engine::SpriteCollection>& ui, const char* frame) {
    engine::GameObject* object = Child(parent, name, {0.0f, 0.2f, -0.01f});
    auto* sprite = object->AddComponent<engine::Sprite>();
    if (ui != nullptr)
        sprite->SetSprite(ui, frame);
    return object;
}
} // namespace

VoContinuePopupHandler* BuildContinuePopup(engine::Transform* popupRoot, int layer, const std::string& name) {
    const PopupShell shell = BuildPopupShell(name, popupRoot, layer, "msgbox_panel", {620.0f, 760.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoContinuePopupHandler>(shell);
    const auto ui = engine::SpriteCollection::Get("atlases/ui");

    handler->titleText = AddLabelObject(panel, "titleText", {0.0f, 3.2f, -0.01f}, "", 48, kPopupInk);
    engine::TextMesh* desc = AddLabelObject(panel, "descText", {0.0f, 2.1f, -0.01f}, "", 30, kPopupInk);
    desc->SetMaxWidth(540.0f);
    desc->SetLineSpacing(6.0f);
    handler->descText = desc;
    handler->shuffleRoot = Picture(panel, "shuffleRoot", ui, "icon_shuffle");
    handler->timerRoot = Picture(panel, "timerRoot", ui, "icon_clock");

    const engine::Vector2 size{360.0f, 104.0f};
    engine::GameObject* normal = Child(panel, "normalBtnRoot", {0.0f, 0.0f, 0.0f});
    handler->normalBtnRoot = normal;
    engine::GameObject* use = Child(normal->transform(), "useBtnRoot", {0.0f, 0.0f, 0.0f});
    handler->useBtnRoot = use;
    AddPopupButton(use->transform(), "btnUse", ui, "button_green", {0.0f, -1.4f, -0.01f}, size, "USE", handler,
                   [handler] { handler->OnClickUse(); });

    engine::GameObject* tutorial = Child(panel, "tutorialBtnRoot", {0.0f, 0.0f, 0.0f});
    handler->tutorialBtnRoot = tutorial;
    AddPopupButton(tutorial->transform(), "btnFree", ui, "button_green", {0.0f, -1.4f, -0.01f}, size, "FREE", handler,
                   [handler] { handler->OnClickFree(); });

    AddPopupButton(panel, "btnGiveUp", ui, "button_grey", {0.0f, -2.7f, -0.01f}, size, "GIVE UP", handler,
                   [handler] { handler->OnClickGiveUp(); });

    FinishPopupShell(shell, layer);
    return handler;
}
