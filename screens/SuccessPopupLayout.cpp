/*
 * Assembles the success popup on a shared shell, with the handler attached before the buttons that
 * call it and the shell finished last.
 */
#include "screens/SuccessPopupLayout.h"

#include "engine/core/Transform.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoSuccessPopupHandler.h"

VoSuccessPopupHandler* BuildSuccessPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoSuccessPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoSuccessPopupHandler>(shell);

    // The handler keeps both labels, so "Save" and "Saved Successfully" are only the texts the
    // popup starts with.
    handler->title = AddLabelObject(panel, "title", {0.0f, 1.35f, -0.01f}, "Save", 48, kPopupInk);
    handler->body = AddLabelObject(panel, "body", {0.0f, 0.2f, -0.01f}, "Saved Successfully", 36, kPopupInk);
    AddPopupButton(panel, "btnOK", shell.atlas, "msgbox_ok", {0.0f, -1.25f, -0.01f}, {240.0f, 96.0f}, "OK", handler,
                   [handler] { handler->OnClickOK(); });
    // This button has its own handler method, apart from OnClickOK, so a change to one does not
    // reach the other.
    AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.65f, -0.01f}, {80.0f, 80.0f}, "", handler,
                   [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
