/*
 * Assembles the settings popup on a shared shell: the handler is attached first, because the
 * switches and the close button take it as owner and call it, then the content is hung under the
 * panel, and the shell is finished last.
 */
#include "screens/SettingPopupLayout.h"

#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "play/PopupToggleLayout.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoSettingPopupHandler.h"

VoSettingPopupHandler* BuildSettingPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoSettingPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 400.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoSettingPopupHandler>(shell);

    // The handler keeps this root, which carries the title and the switches; the close button
    // hangs on the panel itself, so it does not depend on the root being active.
    engine::GameObject* normalRoot = engine::GameObject::Create("NormalRoot", panel->transform());
    handler->normalRoot = normalRoot;
    AddLabelObject(normalRoot->transform(), "title", {0.0f, 1.25f, -0.01f}, "SETTINGS", 48, kPopupInk);
    engine::GameObject* body = engine::GameObject::Create("Body", normalRoot->transform());
    engine::GameObject* contents = engine::GameObject::Create("Contents", body->transform());
    AddPopupToggle(contents->transform(), "SoundBtn", {1.3f, 0.15f, -0.01f}, "SOUND", handler,
                   [handler] { handler->OnClickSoundToggle(); });
    AddPopupToggle(contents->transform(), "MusicBtn", {1.3f, -0.9f, -0.01f}, "MUSIC", handler,
                   [handler] { handler->OnClickMusicToggle(); });

    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.65f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
