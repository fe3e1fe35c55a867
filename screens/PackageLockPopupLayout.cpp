#include "screens/PackageLockPopupLayout.h"

#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoPackageLockPopupHandler.h"

VoPackageLockPopupHandler* BuildPackageLockPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoPackageLockPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoPackageLockPopupHandler>(shell);

    AddPopupPicture(panel->transform(), "lock", engine::SpriteCollection::Get("atlases/menus"), "pack_lock",
                    {0.0f, 1.15f, -0.01f}, 0.7f);
    handler->messageText = AddLabelObject(panel->transform(), "messageText", {0.0f, 0.05f, -0.01f},
                                          VoPackageLockPopupHandler::kMessage, 34, kPopupInk);
    handler->messageText->SetMaxWidth(540.0f);
    handler->messageText->SetLineSpacing(6.0f);

    AddPopupButton(panel->transform(), "btnOK", shell.atlas, "msgbox_ok", {0.0f, -1.35f, -0.01f}, {220.0f, 96.0f}, "OK",
                   handler, [handler] { handler->OnClickOK(); });
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
