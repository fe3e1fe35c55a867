/*
 * Builds a banner with a fixed text and attaches its handler. It has no buttons and passes the
 * handler no references, so nothing in this tree answers a click.
 */
#include "play/LoseRibbonPopupLayout.h"

#include "engine/render/TextMesh.h"
#include "play/VoLoseRibbonPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

VoLoseRibbonPopupHandler* BuildLoseRibbonPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoLoseRibbonPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {680.0f, 200.0f}, 0.3f);
    auto* handler = AddPopupHandler<VoLoseRibbonPopupHandler>(shell);

    AddLabelObject(shell.panel->transform(), "desc", {0.0f, 0.0f, -0.01f}, "OOPS!", 56, kPopupInk);

    FinishPopupShell(shell, layer);
    return handler;
}
