#include "economy/DailyRewardReceivePopupLayout.h"

#include "economy/VoDailyRewardReceivePopupHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"

VoDailyRewardReceivePopupHandler* BuildDailyRewardReceivePopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoDailyRewardReceivePopupHandler::kPopupName, popupRoot, layer,
                                             "msgbox_panel", {480.0f, 480.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoDailyRewardReceivePopupHandler>(shell);
    const auto economy = engine::SpriteCollection::Get("atlases/economy");

    AddLabelObject(panel->transform(), "title", {0.0f, 1.75f, -0.01f}, "YOU GOT", 40, kPopupInk);

    engine::GameObject* root = engine::GameObject::Create("rewardRoot", panel->transform());
    root->transform()->SetLocalPosition({0.0f, 0.15f, -0.01f});
    handler->rewardRoot = root;

    engine::GameObject* shine = engine::GameObject::Create("shine", root->transform());
    shine->transform()->SetLocalPosition({0.0f, 0.15f, 0.0f});
    auto* glow = shine->AddComponent<engine::Sprite>();
    if (economy != nullptr)
        glow->SetSprite(economy, "receive_shine");
    handler->shine = shine;

    engine::GameObject* icon = engine::GameObject::Create("image", root->transform());
    icon->transform()->SetLocalPosition({0.0f, 0.15f, -0.01f});
    auto* sprite = icon->AddComponent<engine::Sprite>();
    if (economy != nullptr)
        sprite->SetSprite(economy, "icon_top_coin");
    handler->image = sprite;

    handler->amountText = AddLabelObject(root->transform(), "amountText", {0.0f, -1.05f, -0.02f}, "", 48, kPopupInk);

    FinishPopupShell(shell, layer);
    return handler;
}
