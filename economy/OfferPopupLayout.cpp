/*
 * Fills a shell that is already built with the parts common to the offer popups, and stores the
 * countdown label and the close button in the handler. The caller brings the shell, the handler
 * and both texts, and finishes the shell itself.
 */
#include "economy/OfferPopupLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"

void AddOfferPopupContents(const PopupShell& shell, OfferPopupHandler& handler, const char* title, const char* text) {
    engine::Transform* panel = shell.panel->transform();

    engine::GameObject* ribbon = AddNode(panel, "ribbon", {0.0f, 1.75f, -0.01f});
    AddSlicedFrame(ribbon, engine::SpriteCollection::Get("atlases/economy"), "offer_ribbon", {420.0f, 100.0f});
    AddLabelObject(ribbon->transform(), "title", {0.0f, 0.04f, -0.01f}, title, 44, {1.0f, 1.0f, 1.0f, 1.0f});
    AddLabelObject(panel, "text", {0.0f, 0.6f, -0.01f}, text, 26, kPopupInk);

    AddIcon(panel, "clock", engine::SpriteCollection::Get("atlases/ui"), "icon_clock", {0.0f, -0.35f, -0.01f})
        ->SetDimensions({72.0f, 72.0f});
    AddLabelObject(panel, "endsText", {0.0f, -1.0f, -0.01f}, "ENDS IN", 26, kPopupInk);
    // The zeros stand until the countdown's first step writes the time left.
    handler.remainTime = AddLabelObject(panel, "remainTime", {0.0f, -1.6f, -0.01f}, "00:00:00", 48, kPopupInk);

    // The callback outlives this call, so it copies a pointer to the handler, which must live as
    // long as the button.
    OfferPopupHandler* owner = &handler;
    handler.closeBtn = AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.6f, 2.2f, -0.01f},
                                      {80.0f, 80.0f}, "", owner, [owner] { owner->OnClickClose(); });
}
