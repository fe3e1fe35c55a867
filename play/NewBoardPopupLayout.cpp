/*
 * Builds a confirmation box whose title and confirm caption are handed to the handler, so both
 * texts can be changed later. The three buttons call its OnClickYes, OnClickNo and OnClickClose,
 * and their pictures come from the shell's own atlas.
 */
#include "play/NewBoardPopupLayout.h"

#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "play/VoNewBoardPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

VoNewBoardPopupHandler* BuildNewBoardPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoNewBoardPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoNewBoardPopupHandler>(shell);

    handler->title = AddLabelObject(panel->transform(), "title", {0.0f, 0.55f, -0.01f}, "RESTART GAME", 44, kPopupInk);

    engine::ToolkitButton* yes =
        AddPopupButton(panel->transform(), "btnYes", shell.atlas, "msgbox_ok", {-1.25f, -1.35f, -0.01f},
                       {220.0f, 96.0f}, "RESTART", handler, [handler] { handler->OnClickYes(); });
    // AddPopupButton returns the button alone, so its caption is reached through the child name
    // "label". That child must exist with a TextMesh on it, as the result of Find is used at once.
    handler->btnText = yes->transform()->Find("label")->gameObject()->GetComponent<engine::TextMesh>();
    AddPopupButton(panel->transform(), "btnNo", shell.atlas, "msgbox_cancel", {1.25f, -1.35f, -0.01f}, {220.0f, 96.0f},
                   "CANCEL", handler, [handler] { handler->OnClickNo(); });
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
