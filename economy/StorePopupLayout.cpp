#include "economy/StorePopupLayout.h"

#include "economy/VoStorePopupHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"

namespace {
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};
} // namespace

VoStorePopupHandler* BuildStorePopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoStorePopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = shell.built.member->AddComponent<VoStorePopupHandler>();
    handler->cam = shell.built.cam;
    handler->curtain = shell.built.curtain;

    engine::GameObject* title = engine::GameObject::Create("title", panel->transform());
    title->transform()->SetLocalPosition({0.0f, 1.5f, -0.01f});
    AddLabel(title, "STORE", 44, kInk);

    engine::GameObject* coin = engine::GameObject::Create("coin", panel->transform());
    coin->transform()->SetLocalPosition({-1.2f, 0.0f, -0.01f});
    auto* icon = coin->AddComponent<engine::Sprite>();
    if (auto ui = engine::SpriteCollection::Get("atlases/ui"))
        icon->SetSprite(ui, "icon_coin");

    engine::GameObject* amount = engine::GameObject::Create("coinText", panel->transform());
    amount->transform()->SetLocalPosition({0.4f, 0.0f, -0.01f});
    handler->coinText = AddLabel(amount, "", 44, kInk);

    handler->closeBtn =
        AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f},
                       {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
