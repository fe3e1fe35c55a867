/*
 * Assembles the help popup on a shared popup shell: the handler, then the texts, the sample
 * pictures and the two buttons, and last the shell's finishing step. The handler is added before
 * the buttons because their click callbacks capture its pointer. What a click leads to is left to
 * the handler.
 */
#include "screens/CollectionHelpPopupLayout.h"

#include "engine/core/Transform.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoCollectionHelpPopupHandler.h"

VoCollectionHelpPopupHandler* BuildCollectionHelpPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoCollectionHelpPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {620.0f, 640.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoCollectionHelpPopupHandler>(shell);

    AddLabelObject(panel, "title", {0.0f, 2.45f, -0.01f}, "COLLECTIONS", 44, kPopupInk);
    // Four pieces per pack, as the rows show them.
    const auto collect = engine::SpriteCollection::Get("atlases/collect");
    // Steps of 1.1 from -1.65 give x = -1.65, -0.55, 0.55 and 1.65, which centres the four on the
    // panel. The frames run from "c_0_0" to "c_0_3", so pack 0 serves as the example.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "piece" + std::to_string(i);
        AddPopupPicture(panel, name.c_str(), collect, ("c_0_" + std::to_string(i)).c_str(),
                        {-1.65f + 1.1f * static_cast<float>(i), 1.35f, -0.01f}, 0.8f);
    }
    AddLabelObject(
        panel, "body", {0.0f, -0.1f, -0.01f},
        "Clear levels to find each pack's\nfour pieces in the prize boxes.\nCollect 20 of every piece\nto claim "
        "the pack's outfit\nfor your mascot.",
        30, kPopupInk);
    AddPopupButton(panel, "btnOk", shell.atlas, "msgbox_ok", {0.0f, -2.2f, -0.01f}, {240.0f, 96.0f}, "OK", handler,
                   [handler] { handler->OnClickOk(); });
    AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.75f, 2.85f, -0.01f}, {80.0f, 80.0f}, "", handler,
                   [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
