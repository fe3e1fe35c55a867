#pragma once
// A timed offer popup built in code: a ribbon with the title, a line on the offer, the countdown under a clock,
// and a close button.
#include "economy/OfferPopupHandler.h"
#include "engine/core/GameObject.h"
#include "scene_framework/PopupShellLayout.h"

// The ribbon, texts, clock and close button on the shell's panel, wired to `handler`.
void AddOfferPopupContents(const PopupShell& shell, OfferPopupHandler& handler, const char* title, const char* text);

// Builds the member of the offer popup `Handler` under the popup root on `layer` (the popup's camera draws that
// layer only), inactive.
template <class Handler>
Handler* BuildOfferPopup(engine::Transform* popupRoot, int layer, const char* title, const char* text) {
    const PopupShell shell =
        BuildPopupShell(Handler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 520.0f}, 0.6f);
    auto* handler = AddPopupHandler<Handler>(shell);
    AddOfferPopupContents(shell, *handler, title, text);
    FinishPopupShell(shell, layer);
    return handler;
}
