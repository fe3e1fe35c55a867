/*
 * Builds the gift popup: the glow, the gift's picture, its amount and a claim button that calls
 * the handler's OnClickClaim. The handler receives the parts that depend on the gift, and the
 * shell is finished once everything is in place.
 */
#include "play/FreeItemPopupLayout.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "play/VoFreeItemPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

VoFreeItemPopupHandler* BuildFreeItemPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoFreeItemPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {560.0f, 600.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoFreeItemPopupHandler>(shell);
    const auto ui = engine::SpriteCollection::Get("atlases/ui");
    const auto economy = engine::SpriteCollection::Get("atlases/economy");

    AddLabelObject(panel, "titleText", {0.0f, 2.35f, -0.01f}, "FREE GIFT", 48, kPopupInk);
    AddPopupPicture(panel, "glow", engine::SpriteCollection::Get("atlases/results"), "continue_glow",
                    {0.0f, 0.6f, -0.01f}, 1.0f);
    // Kept as a Sprite, so the starting shuffle frame can be exchanged for another booster's. It
    // shares its place with the coin below, so only one of them should be shown; both lie in front
    // of the glow.
    handler->item = AddPopupPicture(panel, "item", economy, "icon_props_shuffle", {0.0f, 0.6f, -0.02f}, 1.2f);
    handler->coin = AddPopupPicture(panel, "coin", ui, "icon_coin", {0.0f, 0.6f, -0.02f}, 1.4f)->gameObject();
    handler->count = AddLabelObject(panel, "count", {0.0f, -0.75f, -0.01f}, "x1", 44, kPopupInk);

    AddPopupButton(panel, "btnClaim", ui, "button_green", {0.0f, -2.0f, -0.01f}, {320.0f, 100.0f}, "CLAIM", handler,
                   [handler] { handler->OnClickClaim(); });

    FinishPopupShell(shell, layer);
    return handler;
}
