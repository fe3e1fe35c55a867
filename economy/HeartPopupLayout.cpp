#include "economy/HeartPopupLayout.h"

#include "economy/VoHeartPopupHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"

VoHeartPopupHandler* BuildHeartPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoHeartPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 560.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoHeartPopupHandler>(shell);

    AddLabelObject(panel->transform(), "title", {0.0f, 2.2f, -0.01f}, "LIVES", 44, kPopupInk);

    engine::GameObject* heart = engine::GameObject::Create("heart", panel->transform());
    heart->transform()->SetLocalPosition({0.0f, 1.0f, -0.01f});
    auto* icon = heart->AddComponent<engine::Sprite>();
    if (auto ui = engine::SpriteCollection::Get("atlases/ui"))
        icon->SetSprite(ui, "icon_heart");
    handler->heartCountText =
        AddLabelObject(heart->transform(), "heartCountText", {0.0f, 0.0f, -0.01f}, "", 44, kPopupInk);

    handler->fullHeartRoot =
        AddLabelObject(panel->transform(), "fullHeartRoot", {0.0f, -0.3f, -0.01f}, "YOUR LIVES ARE FULL", 32, kPopupInk)
            ->gameObject();

    engine::GameObject* normal = engine::GameObject::Create("normalHeartRoot", panel->transform());
    normal->transform()->SetLocalPosition({0.0f, -0.3f, -0.01f});
    handler->normalHeartRoot = normal;
    handler->normalHeartText =
        AddLabelObject(normal->transform(), "normalHeartText", {0.0f, 0.0f, 0.0f}, "", 30, kPopupInk);

    handler->heartTimeText =
        AddLabelObject(panel->transform(), "heartTimeText", {0.0f, -0.95f, -0.01f}, "", 40, kPopupInk);

    handler->closeBtn =
        AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 2.45f, -0.01f},
                       {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
