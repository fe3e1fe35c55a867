/*
 * Builds the cloud connect panel: the shell and its handler first, then the title, picture,
 * message and two buttons from top to bottom. Nothing on it changes after the build, so the
 * handler keeps no reference to these parts and only receives the clicks.
 */
#include "screens/DataSyncConnectPopupLayout.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteCollection.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/DataSyncConnectPopupHandler.h"

DataSyncConnectPopupHandler* BuildDataSyncConnectPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(DataSyncConnectPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {600.0f, 560.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<DataSyncConnectPopupHandler>(shell);

    AddLabelObject(panel, "title", {0.0f, 1.95f, -0.01f}, "CLOUD SAVE", 48, kPopupInk);
    // The cloud has its own atlas, separate from the shell's, which supplies the button frames.
    AddPopupPicture(panel, "cloud", engine::SpriteCollection::Get("atlases/datasync"), "datasync_cloud",
                    {0.0f, 0.85f, -0.01f});
    AddLabelObject(panel, "message", {0.0f, -0.3f, -0.01f}, "Connect to keep your progress.", 32, kPopupInk);
    AddPopupButton(panel, "btnConnect", shell.atlas, "msgbox_ok", {0.0f, -1.6f, -0.01f}, {280.0f, 100.0f}, "CONNECT",
                   handler, [handler] { handler->OnClickConncet(); });
    AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.65f, 2.45f, -0.01f}, {80.0f, 80.0f}, "", handler,
                   [handler] { handler->OnClickClose(); });

    // The shell is finished after the last part has been added, so new parts belong above this
    // call.
    FinishPopupShell(shell, layer);
    return handler;
}
