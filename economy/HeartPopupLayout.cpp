#include "economy/HeartPopupLayout.h"

#include "economy/VoHeartPopupHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"

namespace {
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};

engine::TextMesh* Text(engine::Transform* parent, const char* name, engine::Vector3 position, int size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return AddLabel(object, "", size, kInk);
}
} // namespace

VoHeartPopupHandler* BuildHeartPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoHeartPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 560.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = shell.built.member->AddComponent<VoHeartPopupHandler>();
    handler->cam = shell.built.cam;
    handler->curtain = shell.built.curtain;

    engine::GameObject* title = engine::GameObject::Create("title", panel->transform());
    title->transform()->SetLocalPosition({0.0f, 2.2f, -0.01f});
    AddLabel(title, "LIVES", 44, kInk);

    engine::GameObject* heart = engine::GameObject::Create("heart", panel->transform());
    heart->transform()->SetLocalPosition({0.0f, 1.0f, -0.01f});
    auto* icon = heart->AddComponent<engine::Sprite>();
    if (auto ui = engine::SpriteCollection::Get("atlases/ui"))
        icon->SetSprite(ui, "icon_heart");
    handler->heartCountText = Text(heart->transform(), "heartCountText", {0.0f, 0.0f, -0.01f}, 44);

    engine::GameObject* full = engine::GameObject::Create("fullHeartRoot", panel->transform());
    full->transform()->SetLocalPosition({0.0f, -0.3f, -0.01f});
    AddLabel(full, "YOUR LIVES ARE FULL", 32, kInk);
    handler->fullHeartRoot = full;

    engine::GameObject* normal = engine::GameObject::Create("normalHeartRoot", panel->transform());
    normal->transform()->SetLocalPosition({0.0f, -0.3f, -0.01f});
    handler->normalHeartRoot = normal;
    handler->normalHeartText = Text(normal->transform(), "normalHeartText", {0.0f, 0.0f, 0.0f}, 30);

    handler->heartTimeText = Text(panel->transform(), "heartTimeText", {0.0f, -0.95f, -0.01f}, 40);

    handler->closeBtn =
        AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 2.45f, -0.01f},
                       {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
