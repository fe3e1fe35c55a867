/*
 * Builds the pack-cleared popup by putting the shared notice body on a shell of its own, with one
 * handler receiving both clicks.
 */
#include "screens/PackageClearPopupLayout.h"

#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/NoticePopupLayout.h"
#include "screens/VoPackageClearPopupHandler.h"

VoPackageClearPopupHandler* BuildPackageClearPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoPackageClearPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {600.0f, 440.0f}, 0.55f);
    auto* handler = AddPopupHandler<VoPackageClearPopupHandler>(shell);

    // The handler has to exist by now, being both the buttons' owner and the pointer their lambdas
    // capture; it also keeps the message mesh returned here.
    handler->clearText = AddNoticeBody(
        shell, handler, {"star", "pack_clear_star", 1.2f, 0.6f}, "clearText",
        VoPackageClearPopupHandler::kNextPackageText, 34, [handler] { handler->OnClickOK(); },
        [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
