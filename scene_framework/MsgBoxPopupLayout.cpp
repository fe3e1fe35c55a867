/*
 * Assembles the message box on the shared popup shell, which supplies the backdrop, the panel and
 * the movement. The handler is added before the text and the buttons because they are wired to it,
 * and finishing the shell leaves the popup inactive.
 */
#include "scene_framework/MsgBoxPopupLayout.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/VoMsgBoxPopupHandler.h"

#include <memory>
#include <string>

engine::GameObject* BuildMsgBoxPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoMsgBoxPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    const auto& atlas = shell.atlas;
    engine::GameObject* member = shell.built.member;
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoMsgBoxPopupHandler>(shell);

    engine::TextMesh* text = AddLabelObject(panel->transform(), "desc", {0.0f, 0.55f, -0.01f}, "", 36, kPopupInk);
    text->SetMaxWidth(520.0f);
    text->SetLineSpacing(6.0f);
    handler->textDesc = text;

    // Positions are in units but sizes in pixels, 100 to a unit: the 600 x 440 panel spans 6 x 4.4
    // units, so a button 96 high centred at -1.35 ends at -1.83, above the panel's lower edge at
    // -2.2.
    AddPopupButton(panel->transform(), "btnSure", atlas, "msgbox_ok", {-1.25f, -1.35f, -0.01f}, {220.0f, 96.0f}, "OK",
                   handler, [handler] { handler->OnClickSure(); });
    AddPopupButton(panel->transform(), "btnCancel", atlas, "msgbox_cancel", {1.25f, -1.35f, -0.01f}, {220.0f, 96.0f},
                   "CANCEL", handler, [handler] { handler->OnClickCancle(); });
    AddPopupButton(panel->transform(), "btnClose", atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f}, "",
                   handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return member;
}
