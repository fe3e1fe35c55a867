/*
 * Assembles the store update popup: the shell gives the panel, atlas and curtain, the handler is
 * added to the member by hand, and both buttons call that handler. Finishing the shell comes last,
 * after all content is in place.
 */
#include "screens/StoreUpdatePopupLayout.h"

#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoStoreUpdatePopupHandler.h"

VoStoreUpdatePopupHandler* BuildStoreUpdatePopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoStoreUpdatePopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    // Only the curtain: the handler keeps no camera of its own.
    auto* handler = shell.built.member->AddComponent<VoStoreUpdatePopupHandler>();
    handler->curtain = shell.built.curtain;

    AddLabelObject(panel->transform(), "title", {0.0f, 1.3f, -0.01f}, "UPDATE", 48, kPopupInk);
    handler->description = AddLabelObject(panel->transform(), "description", {0.0f, 0.2f, -0.01f},
                                          "A new version is waiting\nfor you in the store.", 32, kPopupInk);
    // The handler keeps this label, so its text can be replaced; the limit of 540 on a panel 600
    // wide leaves 30 on each side.
    handler->description->SetMaxWidth(540.0f);
    handler->description->SetLineSpacing(6.0f);

    AddPopupButton(panel->transform(), "btnUpdateNow", shell.atlas, "msgbox_ok", {0.0f, -1.35f, -0.01f},
                   {320.0f, 96.0f}, "UPDATE NOW", handler, [handler] { handler->OnClickUpdateNow(); });
    // At 100 pixels to a unit the panel's corner is at (3.0, 2.2) and the button's at (3.05,
    // 2.25), so it overlaps the corner slightly.
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnCloseUpdatePopup(); });

    FinishPopupShell(shell, layer);
    return handler;
}
