/*
 * Builds the popup that shows one received reward: the shell, the handler, a heading and a group
 * with glow, icon and amount. The handler is given the group as well as its three parts, so it can
 * treat them as one or change a single part.
 */
#include "economy/DailyRewardReceivePopupLayout.h"

#include "economy/EconomyLayoutParts.h"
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

    engine::GameObject* root = AddNode(panel->transform(), "rewardRoot", {0.0f, 0.15f, -0.01f});
    handler->rewardRoot = root;

    handler->shine = AddIcon(root->transform(), "shine", economy, "receive_shine", {0.0f, 0.15f, 0.0f})->gameObject();
    // The coin is just the starting picture. Icon and glow share x and y, and the icon's z of
    // -0.01 puts it in front of the glow at 0.
    handler->image = AddIcon(root->transform(), "image", economy, "icon_top_coin", {0.0f, 0.15f, -0.01f});

    handler->amountText = AddLabelObject(root->transform(), "amountText", {0.0f, -1.05f, -0.02f}, "", 48, kPopupInk);

    FinishPopupShell(shell, layer);
    return handler;
}
