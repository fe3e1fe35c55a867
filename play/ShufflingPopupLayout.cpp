/*
 * Builds a small notice with one fixed label and no buttons, so the player has nothing in it to
 * press.
 */
#include "play/ShufflingPopupLayout.h"

#include "engine/render/TextMesh.h"
#include "play/VoShufflingPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

VoShufflingPopupHandler* BuildShufflingPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoShufflingPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {420.0f, 150.0f}, 0.3f);
    engine::GameObject* panel = shell.panel;
    // The handler gets no references to the parts, because the text stays the same.
    auto* handler = AddPopupHandler<VoShufflingPopupHandler>(shell);

    AddLabelObject(panel->transform(), "desc", {0.0f, 0.0f, -0.01f}, "Shuffling...", 40, kPopupInk);

    FinishPopupShell(shell, layer);
    return handler;
}
