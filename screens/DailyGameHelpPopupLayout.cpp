/*
 * Builds a fixed help panel with a title, three illustrated lines and two buttons. The lines come
 * from a small table, so a step is changed or added there and the loop lays it out. The texts are
 * set once here, and the handler only receives the two clicks.
 */
#include "screens/DailyGameHelpPopupLayout.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteCollection.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/VoDailyGameHelpPopupHandler.h"

#include <string>

VoDailyGameHelpPopupHandler* BuildDailyGameHelpPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoDailyGameHelpPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {620.0f, 760.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoDailyGameHelpPopupHandler>(shell);
    // The step pictures come from this atlas, while the buttons take their frames from the shell's
    // own.
    const auto daily = engine::SpriteCollection::Get("atlases/daily");

    AddLabelObject(panel, "title", {0.0f, 3.0f, -0.01f}, "DAILY CHALLENGE", 44, kPopupInk);
    // Three steps, each a picture beside its line.
    const struct {
        const char* name;
        const char* frame;
        const char* text;
        // Height of the row on the panel, shared by picture and text; the rows are 1.3 apart (1.8,
        // 0.5, -0.8).
        float y;
    } steps[] = {
        {"step1", "daily_help_day", "A new level every day", 1.8f},
        {"step2", "icon_star_light", "Clear days to fill the month", 0.5f},
        {"step3", "daily_help_prize", "Win prizes at 10, 14, 17 days", -0.8f},
    };
    for (const auto& step : steps) {
        // The row's name goes to its text and the name plus "Icon" to its picture, so "step1"
        // gives "step1Icon" and "step1".
        AddPopupPicture(panel, (std::string(step.name) + "Icon").c_str(), daily, step.frame, {-2.15f, step.y, -0.01f},
                        0.8f);
        AddLabelObject(panel, step.name, {0.45f, step.y, -0.01f}, step.text, 30, kPopupInk);
    }

    AddPopupButton(panel, "btnOK", shell.atlas, "msgbox_ok", {0.0f, -2.6f, -0.01f}, {240.0f, 96.0f}, "OK", handler,
                   [handler] { handler->OnClickOK(); });
    AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.65f, 3.35f, -0.01f}, {80.0f, 80.0f}, "", handler,
                   [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
