#include "economy/StorePopupLayout.h"

#include "economy/VoStorePopupHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"

VoStorePopupHandler* BuildStorePopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoStorePopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoStorePopupHandler>(shell);

    AddLabelObject(panel->transform(), "title", {0.0f, 1.5f, -0.01f}, "STORE", 44, kPopupInk);

    engine::GameObject* coin = engine::GameObject::Create("coin", panel->transform());
    coin->transform()->SetLocalPosition({-1.2f, 0.0f, -0.01f});
    auto* icon = coin->AddComponent<engine::Sprite>();
    if (auto ui = engine::SpriteCollection::Get("atlases/ui"))
        icon->SetSprite(ui, "icon_coin");

    handler->coinText = AddLabelObject(panel->transform(), "coinText", {0.4f, 0.0f, -0.01f}, "", 44, kPopupInk);

    handler->closeBtn =
        AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f},
                       {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
