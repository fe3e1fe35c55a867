/*
 * Puts the quit question on a popup shell, with three buttons that call the handler. The handler
 * comes before the buttons because their callbacks capture it, and none of the labels or buttons
 * is stored in it here.
 */
#include "screens/ExitPopupLayout.h"

#include "engine/core/Transform.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoExitPopupHandler.h"

VoExitPopupHandler* BuildExitPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoExitPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoExitPopupHandler>(shell);

    AddLabelObject(panel->transform(), "title", {0.0f, 1.15f, -0.01f}, "QUIT GAME?", 48, kPopupInk);
    AddLabelObject(panel->transform(), "desc", {0.0f, 0.2f, -0.01f}, "Your progress is saved.", 30, kPopupInk);
    // This button and the next mirror each other at x = -1.25 and 1.25, so a change to the place
    // or width of one calls for the same in the other.
    AddPopupButton(panel->transform(), "btnQuit", shell.atlas, "msgbox_cancel", {-1.25f, -1.15f, -0.01f},
                   {220.0f, 96.0f}, "QUIT", handler, [handler] { handler->OnClickQuit(); });
    AddPopupButton(panel->transform(), "btnPlayOn", shell.atlas, "msgbox_ok", {1.25f, -1.15f, -0.01f}, {220.0f, 96.0f},
                   "PLAY ON", handler, [handler] { handler->OnClickPlayOn(); });
    // Tied to the panel size: 600 / 200 - 0.35 = 2.65 and 440 / 200 - 0.35 = 1.85.
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
