#include "screens/PackageClearPopupLayout.h"

#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoPackageClearPopupHandler.h"

VoPackageClearPopupHandler* BuildPackageClearPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoPackageClearPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoPackageClearPopupHandler>(shell);

    AddPopupPicture(panel->transform(), "star", engine::SpriteCollection::Get("atlases/menus"), "pack_clear_star",
                    {0.0f, 1.2f, -0.01f}, 0.6f);
    handler->clearText = AddLabelObject(panel->transform(), "clearText", {0.0f, 0.05f, -0.01f},
                                        VoPackageClearPopupHandler::kNextPackageText, 34, kPopupInk);
    handler->clearText->SetMaxWidth(540.0f);
    handler->clearText->SetLineSpacing(6.0f);

    AddPopupButton(panel->transform(), "btnOK", shell.atlas, "msgbox_ok", {0.0f, -1.35f, -0.01f}, {220.0f, 96.0f}, "OK",
                   handler, [handler] { handler->OnClickOK(); });
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
