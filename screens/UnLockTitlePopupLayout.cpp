/*
 * Assembles the locked-pack popup on a shared shell: the handler is attached first, the fixed
 * texts and two buttons follow, and the shell is finished last. The handler gets no reference to
 * the texts.
 */
#include "screens/UnLockTitlePopupLayout.h"

#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoUnLockTitlePopup.h"

VoUnLockTitlePopup* BuildUnLockTitlePopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoUnLockTitlePopup::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoUnLockTitlePopup>(shell);

    AddLabelObject(panel->transform(), "title", {0.0f, 1.2f, -0.01f}, "NOT YET OPEN", 46, kPopupInk);
    engine::TextMesh* text =
        AddLabelObject(panel->transform(), "desc", {0.0f, 0.1f, -0.01f},
                       "This pack is still locked.\nClear the pack before it first.", 32, kPopupInk);
    // The width limit is 540 on a panel of 600, so a longer text wraps 30 short of each side
    // instead of running over the frame.
    text->SetMaxWidth(540.0f);
    text->SetLineSpacing(6.0f);

    AddPopupButton(panel->transform(), "btnOK", shell.atlas, "msgbox_ok", {0.0f, -1.35f, -0.01f}, {220.0f, 96.0f}, "OK",
                   handler, [handler] { handler->OnClickClose(); });
    // Same handler method as "OK", so both ways out behave alike.
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
