/*
 * Builds the popup that offers a booster for coins or for watching an advertisement. The shell
 * supplies the panel, the handler is added to it, and the parts are then built and stored in the
 * handler's fields; the three buttons call straight back into that handler. The description and
 * the price start as empty texts and the picture as a default icon, so they show nothing of the
 * chosen booster until the handler's fields are filled.
 */
#include "play/PurchaseItemPopupLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "play/VoPurchaseItemPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

namespace {
constexpr engine::Color kButtonInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Vector2 kPanelSize{620.0f, 820.0f};
constexpr engine::Vector2 kButtonSize{250.0f, 110.0f};
constexpr float kButtonY = -2.65f;
constexpr float kButtonX = 1.4f;
} // namespace

VoPurchaseItemPopupHandler* BuildPurchaseItemPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoPurchaseItemPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", kPanelSize, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoPurchaseItemPopupHandler>(shell);
    const auto economy = engine::SpriteCollection::Get("atlases/economy");
    const auto results = engine::SpriteCollection::Get("atlases/results");

    AddLabelObject(panel->transform(), "title", {0.0f, 3.35f, -0.01f}, "BOOSTER", 44, kPopupInk);

    AddPicture(panel->transform(), "glow", results, "purchase_glow", {0.0f, 1.55f, -0.01f}, {260.0f, 260.0f});
    // It stands 0.01 nearer than the glow at the same place, so the glow stays behind it.
    handler->itemImage = AddPicture(panel->transform(), "itemImage", economy, "icon_props_hint", {0.0f, 1.55f, -0.02f},
                                    {180.0f, 180.0f});
    handler->itemDescText =
        AddLabelObject(panel->transform(), "itemDescText", {0.0f, -0.55f, -0.01f}, "", 32, kPopupInk);

    // Coins: the price beside a coin.
    engine::ToolkitButton* purchase =
        AddPopupButton(panel->transform(), "purchaseBtn", shell.atlas, "double_ok", {-kButtonX, kButtonY, -0.01f},
                       kButtonSize, "", handler, [handler] { handler->OnClickPurchase(); });
    AddIcon(purchase->transform(), "coinIcon", economy, "icon_top_coin", {-0.65f, 0.05f, -0.01f}, 0.6f);
    // The button's own caption is left empty; the price is a separate label, moved right to make
    // room for the coin.
    handler->itemPriceText =
        AddLabelObject(purchase->transform(), "itemPriceText", {0.3f, 0.05f, -0.01f}, "", 38, kButtonInk);
    handler->purchaseBtn = purchase;

    // An advertisement: free once it has been watched.
    engine::ToolkitButton* ad =
        AddPopupButton(panel->transform(), "adBtn", shell.atlas, "msgbox_ok", {kButtonX, kButtonY, -0.01f}, kButtonSize,
                       "", handler, [handler] { handler->OnClickAd(); });
    AddIcon(ad->transform(), "adIcon", economy, "icon_video", {-0.7f, 0.05f, -0.01f}, 0.65f);
    AddLabelObject(ad->transform(), "label", {0.3f, 0.17f, -0.01f}, "FREE", 34, kButtonInk);
    AddLabelObject(ad->transform(), "sub", {0.3f, -0.22f, -0.01f}, "WATCH AD", 20, kButtonInk);
    handler->adBtn = ad;

    handler->closeBtn =
        AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.75f, 3.75f, -0.01f},
                       {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); });

    // Comes last, when the panel's parts are in place, and takes the layer that the popup's camera
    // draws.
    FinishPopupShell(shell, layer);
    return handler;
}
