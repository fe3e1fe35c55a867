/*
 * Builds a message box with fixed wording: the shell supplies the panel and atlas, the handler
 * goes on before the buttons that name it as their owner, and the shell is finished once its
 * children are in place.
 */
#include "screens/LatestVersionPopupLayout.h"

#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoLatestVersionPopupHandler.h"

VoLatestVersionPopupHandler* BuildLatestVersionPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoLatestVersionPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {600.0f, 400.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoLatestVersionPopupHandler>(shell);

    AddLabelObject(panel->transform(), "desc", {0.0f, 0.45f, -0.01f}, "YOU HAVE THE\nLATEST VERSION.", 38, kPopupInk)
        ->SetLineSpacing(6.0f);

    AddPopupButton(panel->transform(), "btnOK", shell.atlas, "msgbox_ok", {0.0f, -1.15f, -0.01f}, {220.0f, 96.0f}, "OK",
                   handler, [handler] { handler->OnClickOK(); });
    // At 100 pixels a unit the 600 x 400 panel reaches 3.0 by 2.0 from its centre, so the cross is
    // centred 0.35 inside both edges.
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.65f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
