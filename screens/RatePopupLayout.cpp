/*
 * Builds the rating popup by adding a handler to the shared shell, then placing the stars,
 * question and three buttons on the shell's panel. Each button's callback captures the handler, so
 * the handler has to exist before them.
 */
#include "screens/RatePopupLayout.h"

#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoRatePopupHandler.h"

#include <string>

VoRatePopupHandler* BuildRatePopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoRatePopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoRatePopupHandler>(shell);

    // The stars come from this separate atlas, while the buttons use the shell's own.
    const auto menus = engine::SpriteCollection::Get("atlases/menus");
    for (int i = 0; i < 5; ++i) {
        const std::string name = "star" + std::to_string(i);
        // Subtracting 2 centres the five stars on the panel: i from 0 to 4 gives x of -1.6, -0.8,
        // 0, 0.8 and 1.6.
        AddPopupPicture(panel->transform(), name.c_str(), menus, "rate_star",
                        {0.8f * static_cast<float>(i - 2), 1.3f, -0.01f}, 0.8f);
    }
    AddLabelObject(panel->transform(), "desc", {0.0f, 0.2f, -0.01f}, "DO YOU LIKE\nTHIS GAME?", 38, kPopupInk)
        ->SetLineSpacing(6.0f);

    AddPopupButton(panel->transform(), "btnPositive", shell.atlas, "msgbox_ok", {-1.3f, -1.35f, -0.01f},
                   {240.0f, 96.0f}, "YES", handler, [handler] { handler->OnClickPositive(); });
    AddPopupButton(panel->transform(), "btnNegative", shell.atlas, "msgbox_cancel", {1.3f, -1.35f, -0.01f},
                   {240.0f, 96.0f}, "NO", handler, [handler] { handler->OnClickNegative(); });
    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    // Called once the last child is on the panel.
    FinishPopupShell(shell, layer);
    return handler;
}
