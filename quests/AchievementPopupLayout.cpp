#include "quests/AchievementPopupLayout.h"

#include "engine/render/TextMesh.h"
#include "quests/VoAchievementPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

VoAchievementPopupHandler* BuildAchievementPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoAchievementPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {660.0f, 1100.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoAchievementPopupHandler>(shell);

    AddLabelObject(panel->transform(), "title", {0.0f, 4.7f, -0.01f}, "ACHIEVEMENTS", 44, kPopupInk);

    // Sixteen rows fit between the title and the bottom of the panel.
    engine::GameObject* list = engine::GameObject::Create("list", panel->transform());
    list->transform()->SetLocalPosition({0.0f, 3.9f, -0.01f});
    handler->achieveRoot = list;

    handler->emptyNote =
        AddLabelObject(panel->transform(), "allCompleted", {0.0f, 0.0f, -0.01f}, "NO ACHIEVEMENTS YET", 34, kPopupInk)
            ->gameObject();

    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.95f, 5.1f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
