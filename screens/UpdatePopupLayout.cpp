/*
 * Assembles the update popup on a shared shell, leaving the badge, text and buttons to
 * AddNoticeBody.
 */
#include "screens/UpdatePopupLayout.h"

#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/NoticePopupLayout.h"
#include "screens/VoUpdatePopupHandler.h"

VoUpdatePopupHandler* BuildUpdatePopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoUpdatePopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    auto* handler = AddPopupHandler<VoUpdatePopupHandler>(shell);

    // The two callbacks go in as OK first, then close; both are plain functions, so swapping them
    // would still compile.
    AddNoticeBody(
        shell, handler, {"arrow", "update_badge", 1.2f, 0.7f}, "desc",
        "A NEW VERSION IS OUT.\nUPDATE FOR THE NEWEST PACKS.", 32, [handler] { handler->OnClickOK(); },
        [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
