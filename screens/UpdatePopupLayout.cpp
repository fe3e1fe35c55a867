#include "screens/UpdatePopupLayout.h"

#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoUpdatePopupHandler.h"

VoUpdatePopupHandler* BuildUpdatePopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoUpdatePopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoUpdatePopupHandler>(shell);

    AddPopupPicture(panel->transform(), "arrow", engine::SpriteCollection::Get("atlases/menus"), "update_badge",
                    {0.0f, 1.2f, -0.01f}, 0.7f);
    engine::TextMesh* text = AddLabelObject(panel->transform(), "desc", {0.0f, 0.1f, -0.01f},
                                            "A NEW VERSION IS OUT.\nUPDATE FOR THE NEWEST PACKS.", 32, kPopupInk);
    text->SetMaxWidth(540.0f);
    text->SetLineSpacing(6.0f);

    AddPopupButton(panel->transform(), "btnOK", shell.atlas, "msgbox_ok", {0.0f, -1.35f, -0.01f}, {220.0f, 96.0f}, "OK",
                   handler, [handler] { handler->OnClickOK(); });
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
