/*
 * Lays out the save-or-load chooser on a popup shell and returns its handler. The handler is added
 * before the buttons because each of them takes it as an argument and captures it in its callback.
 * Of the buttons, only save and load are stored, since OpenSync needs them to check their pressed
 * state.
 */
#include "screens/DataSyncSaveLoadPopupLayout.h"

#include "engine/core/Transform.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/DataSyncSaveLoadPopupHandler.h"

DataSyncSaveLoadPopupHandler* BuildDataSyncSaveLoadPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(DataSyncSaveLoadPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {600.0f, 640.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<DataSyncSaveLoadPopupHandler>(shell);

    AddLabelObject(panel, "title", {0.0f, 2.35f, -0.01f}, "SAVE & LOAD", 48, kPopupInk);
    handler->saveBtn = AddPopupButton(panel, "btnSave", shell.atlas, "msgbox_ok", {0.0f, 1.0f, -0.01f},
                                      {360.0f, 110.0f}, "SAVE", handler, [handler] { handler->OnClickSave(); })
                           ->gameObject();
    // At 100 pixels to a unit, the save button ends at 1.0 - 0.55 = 0.45 and this one starts at
    // -0.4 + 0.55 = 0.15, which leaves a gap of 0.3.
    handler->loadBtn = AddPopupButton(panel, "btnLoad", shell.atlas, "msgbox_ok", {0.0f, -0.4f, -0.01f},
                                      {360.0f, 110.0f}, "LOAD", handler, [handler] { handler->OnClickLoad(); })
                           ->gameObject();
    AddPopupButton(panel, "btnDisconnect", shell.atlas, "msgbox_cancel", {0.0f, -1.9f, -0.01f}, {300.0f, 90.0f},
                   "DISCONNECT", handler, [handler] { handler->OnClickDisconnect(); });
    AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.65f, 2.85f, -0.01f}, {80.0f, 80.0f}, "", handler,
                   [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
