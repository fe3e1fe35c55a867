/*
 * Builds the lives popup: the heart count, the status texts, three offers and a close button. The
 * handler is added before the content because the button callbacks point to it and the two price
 * labels are read from it. An offer's description and its button are built separately and line up
 * only through equal y values. Parts whose look can change are stored in the handler, while the
 * descriptions stay as built.
 */
#include "economy/HeartPopupLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "economy/VoHeartPopupHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"

#include <string>

namespace {
constexpr engine::Color kButtonInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Vector2 kBuyButtonSize{300.0f, 110.0f};
} // namespace

VoHeartPopupHandler* BuildHeartPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoHeartPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {620.0f, 900.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoHeartPopupHandler>(shell);
    const auto ui = engine::SpriteCollection::Get("atlases/ui");
    const auto economy = engine::SpriteCollection::Get("atlases/economy");

    AddLabelObject(panel->transform(), "title", {0.0f, 3.85f, -0.01f}, "LIVES", 44, kPopupInk);

    // AddIcon puts the 1.5 on the object's transform, so the count below it is enlarged as well:
    // its size of 32 is drawn like 48 elsewhere on the panel.
    engine::GameObject* heart =
        AddIcon(panel->transform(), "heart", ui, "icon_heart", {0.0f, 2.65f, -0.01f}, 1.5f)->gameObject();
    handler->heartCountText =
        AddLabelObject(heart->transform(), "heartCountText", {0.0f, 0.0f, -0.01f}, "", 32, kButtonInk);

    // Shares the place (0, 1.45) with normalHeartRoot, so the two are alternatives: with both
    // active their texts would overlap.
    handler->fullHeartRoot =
        AddLabelObject(panel->transform(), "fullHeartRoot", {0.0f, 1.45f, -0.01f}, "YOUR LIVES ARE FULL", 32, kPopupInk)
            ->gameObject();

    engine::GameObject* normal = AddNode(panel->transform(), "normalHeartRoot", {0.0f, 1.45f, -0.01f});
    handler->normalHeartRoot = normal;
    handler->normalHeartText =
        AddLabelObject(normal->transform(), "normalHeartText", {0.0f, 0.0f, 0.0f}, "", 30, kPopupInk);

    handler->heartTimeText =
        AddLabelObject(panel->transform(), "heartTimeText", {0.0f, 0.8f, -0.01f}, "", 40, kPopupInk);

    // Each offer: what it gives on the left, its button on the right.
    const auto offer = [&](const char* name, float y, const char* what) {
        // The row's origin is left of the panel's centre: the small heart ends up at x = -2.15 and
        // the caption at x = -1.1, which leaves the right side for the button at x = 1.2.
        engine::GameObject* row = AddNode(panel->transform(), name, {-1.55f, y, -0.01f});
        AddIcon(row->transform(), "heart", ui, "icon_heart", {-0.6f, 0.0f, 0.0f}, 0.6f);
        AddLabelObject(row->transform(), "label", {0.45f, 0.0f, 0.0f}, what, 32, kPopupInk);
    };
    // These heights repeat those of freeBtn, coinBtn and refillBtn below, so a row can be moved
    // only by changing both places.
    offer("freeOffer", -0.5f, "+1");
    offer("coinOffer", -1.75f, "+1");
    offer("refillOffer", -3.0f, "FILL");

    // One heart for an advertisement.
    engine::ToolkitButton* free =
        AddPopupButton(panel->transform(), "freeBtn", shell.atlas, "msgbox_ok", {1.2f, -0.5f, -0.01f}, kBuyButtonSize,
                       "", handler, [handler] { handler->OnClickVideoOne(); });
    // The handler stores the sprite found on the button's object, not the button, which gives it
    // direct hold of the background picture. The icon and the two texts are stored one by one for
    // the same kind of access.
    handler->freeBtn = free->gameObject()->GetComponent<engine::Sprite>();
    handler->freeBtnIcon =
        AddIcon(free->transform(), "freeBtnIcon", economy, "icon_video", {-0.85f, 0.05f, -0.01f}, 0.7f);
    handler->freeBtnText =
        AddLabelObject(free->transform(), "freeBtnText", {0.35f, 0.17f, -0.01f}, "FREE", 34, kButtonInk);
    handler->freeBtnAd =
        AddLabelObject(free->transform(), "freeBtnAd", {0.35f, -0.22f, -0.01f}, "WATCH AD", 20, kButtonInk);

    // One heart for coins.
    engine::ToolkitButton* coin =
        AddPopupButton(panel->transform(), "coinBtn", shell.atlas, "double_ok", {1.2f, -1.75f, -0.01f}, kBuyButtonSize,
                       "", handler, [handler] { handler->OnClickCoinOne(); });
    // As with the free button, it is the background sprite that is stored.
    handler->coinBtn = coin->gameObject()->GetComponent<engine::Sprite>();
    handler->coinBtnIcon =
        AddIcon(coin->transform(), "coinBtnIcon", economy, "icon_top_coin", {-0.85f, 0.05f, -0.01f}, 0.65f);
    // The price is read from the handler once, during the build, so the label starts out equal to
    // the value there. It is stored as well, unlike the refill's price.
    handler->coinBtnText = AddLabelObject(coin->transform(), "coinBtnText", {0.35f, 0.06f, -0.01f},
                                          std::to_string(handler->COIN_ONE_PRICE), 36, kButtonInk);

    // Up to five hearts for coins, once.
    engine::ToolkitButton* refill =
        AddPopupButton(panel->transform(), "refillBtn", shell.atlas, "double_ok", {1.2f, -3.0f, -0.01f}, kBuyButtonSize,
                       "", handler, [handler] { handler->OnClickRefill(); });
    // The refill's coin and price are not handed over; the handler gets just the button, and these
    // two go with it as its children.
    AddIcon(refill->transform(), "coinIcon", economy, "icon_top_coin", {-0.85f, 0.05f, -0.01f}, 0.65f);
    AddLabelObject(refill->transform(), "price", {0.35f, 0.06f, -0.01f}, std::to_string(handler->FULL_REFILL_PRICE), 36,
                   kButtonInk);
    handler->refillBtn = refill;

    handler->closeBtn =
        AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.75f, 4.15f, -0.01f},
                       {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
