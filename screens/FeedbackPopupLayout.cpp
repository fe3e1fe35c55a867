/*
 * Puts the rating question on a popup shell, with one button to agree and one to close, both
 * calling the handler that is added before them.
 */
#include "screens/FeedbackPopupLayout.h"

#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoFeedbackPopupHandler.h"

VoFeedbackPopupHandler* BuildFeedbackPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoFeedbackPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoFeedbackPopupHandler>(shell);

    engine::TextMesh* text = AddLabelObject(panel->transform(), "desc", {0.0f, 0.55f, -0.01f},
                                            "ENJOYING THE GAME?\nPLEASE RATE US!", 36, kPopupInk);
    // The limit of 520 against a panel width of 600 leaves 40 on each side of the centred text.
    // Keep it below the panel width if either one changes.
    text->SetMaxWidth(520.0f);
    text->SetLineSpacing(6.0f);

    AddPopupButton(panel->transform(), "btnSure", shell.atlas, "msgbox_ok", {0.0f, -1.35f, -0.01f}, {260.0f, 96.0f},
                   "SURE", handler, [handler] { handler->OnClickSure(); });
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
