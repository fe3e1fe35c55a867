/*
 * Builds the confirm popup from the outside in: the shell, the handler, then the parts, whose
 * button callbacks capture that handler. The two bodies share one panel, and the handler later
 * shows one or the other through the references stored here.
 */
#include "screens/ConfirmPopupLayout.h"

#include "engine/core/Transform.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/ConfirmPopupHandler.h"

ConfirmPopupHandler* BuildConfirmPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(ConfirmPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 480.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<ConfirmPopupHandler>(shell);

    handler->title = AddLabelObject(panel, "title", {0.0f, 1.5f, -0.01f}, "Load", 48, kPopupInk);

    engine::GameObject* confirm = engine::GameObject::Create("confirm", panel);
    // The message and both answer buttons hang under this node, so switching it off hides them
    // together.
    handler->confirm = confirm;
    AddLabelObject(confirm->transform(), "message", {0.0f, 0.35f, -0.01f}, "Are you sure?", 36, kPopupInk);
    AddPopupButton(confirm->transform(), "btnLoad", shell.atlas, "msgbox_ok", {-1.25f, -1.3f, -0.01f}, {220.0f, 96.0f},
                   "YES", handler, [handler] { handler->OnClickLoad(); });
    AddPopupButton(confirm->transform(), "btnLater", shell.atlas, "msgbox_cancel", {1.25f, -1.3f, -0.01f},
                   {220.0f, 96.0f}, "LATER", handler, [handler] { handler->OnClickLater(); });

    engine::GameObject* connection = engine::GameObject::Create("connection", panel);
    handler->connection = connection;
    AddLabelObject(connection->transform(), "message", {0.0f, 0.0f, -0.01f}, "Connect to save and load.", 34,
                   kPopupInk);
    // The first look matches the handler's default type CONFIRM_LOAD: the title "Load" with the
    // confirm body showing.
    connection->SetActive(false);

    // The close button belongs to the panel and not to a body, so it stays in all three looks.
    AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f}, "", handler,
                   [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
