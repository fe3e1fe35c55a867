/*
 * Builds the pause menu as one column: three switches above, four buttons below, and a close
 * button in the corner. Each control calls its own method of the handler, which is therefore added
 * before them. The handler keeps only the switches, because the buttons have fixed looks and
 * captions.
 */
#include "play/PausePopupLayout.h"

#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "play/PopupToggleLayout.h"
#include "play/VoPausePopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

VoPausePopupHandler* BuildPausePopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoPausePopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 920.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoPausePopupHandler>(shell);

    AddLabelObject(panel->transform(), "title", {0.0f, 3.75f, -0.01f}, "PAUSE", 48, kPopupInk);

    // The switches stand 0.85 apart, at y 2.7, 1.85 and 1.0. Their references go to the handler,
    // which can then make them match the saved settings.
    handler->soundToggle = AddPopupToggle(panel->transform(), "soundToggle", {1.3f, 2.7f, -0.01f}, "SOUND", handler,
                                          [handler] { handler->OnClickSoundBtn(); });
    handler->musicToggle = AddPopupToggle(panel->transform(), "musicToggle", {1.3f, 1.85f, -0.01f}, "MUSIC", handler,
                                          [handler] { handler->OnClickMusicBtn(); });
    handler->zoomToggle = AddPopupToggle(panel->transform(), "zoomToggle", {1.3f, 1.0f, -0.01f}, "AUTO ZOOM", handler,
                                         [handler] { handler->OnClickZoomToggle(); });

    // The menu buttons take their frames from this atlas, while the close button below uses the
    // shell's.
    const auto ui = engine::SpriteCollection::Get("atlases/ui");
    // The buttons are 1.1 apart and 0.96 high, so 0.14 stays free between them. A new row would
    // need the others moved: the last one ends at -3.98, and the panel at -4.6.
    const engine::Vector2 size{360.0f, 96.0f};
    AddPopupButton(panel->transform(), "btnPlay", ui, "button_green", {0.0f, -0.2f, -0.01f}, size, "PLAY", handler,
                   [handler] { handler->OnClickPlay(); });
    AddPopupButton(panel->transform(), "btnRestart", ui, "button_blue", {0.0f, -1.3f, -0.01f}, size, "RESTART", handler,
                   [handler] { handler->OnClickRestart(); });
    AddPopupButton(panel->transform(), "btnSetting", ui, "button_orange", {0.0f, -2.4f, -0.01f}, size, "SETTINGS",
                   handler, [handler] { handler->OnClickSetting(); });
    AddPopupButton(panel->transform(), "btnExit", ui, "button_red", {0.0f, -3.5f, -0.01f}, size, "EXIT", handler,
                   [handler] { handler->OnClickExit(); });
    // Centred 0.35 inside the corner (3.0, 4.6) with a half size of 0.4, so it reaches 0.05 beyond
    // the panel.
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 4.25f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
