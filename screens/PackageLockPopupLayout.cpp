/*
 * Assembles the pack-lock popup on the shared shell, with the handler added before the body
 * because both button callbacks capture it.
 */
#include "screens/PackageLockPopupLayout.h"

#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/NoticePopupLayout.h"
#include "screens/VoPackageLockPopupHandler.h"

VoPackageLockPopupHandler* BuildPackageLockPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoPackageLockPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {600.0f, 440.0f}, 0.55f);
    auto* handler = AddPopupHandler<VoPackageLockPopupHandler>(shell);

    // The returned message label is kept on the handler, and the two callbacks route OK and close
    // to separate handler methods.
    handler->messageText = AddNoticeBody(
        shell, handler, {"lock", "pack_lock", 1.15f, 0.7f}, "messageText", VoPackageLockPopupHandler::kMessage, 34,
        [handler] { handler->OnClickOK(); }, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
