#include "quests/AchievementPopupLayout.h"

#include "engine/render/TextMesh.h"
#include "quests/VoAchievementPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

namespace {
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};
} // namespace

VoAchievementPopupHandler* BuildAchievementPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoAchievementPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {660.0f, 1100.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = shell.built.member->AddComponent<VoAchievementPopupHandler>();
    handler->cam = shell.built.cam;
    handler->curtain = shell.built.curtain;

    engine::GameObject* title = engine::GameObject::Create("title", panel->transform());
    title->transform()->SetLocalPosition({0.0f, 4.7f, -0.01f});
    AddLabel(title, "ACHIEVEMENTS", 44, kInk);

    // Sixteen rows fit between the title and the bottom of the panel.
    engine::GameObject* list = engine::GameObject::Create("list", panel->transform());
    list->transform()->SetLocalPosition({0.0f, 3.9f, -0.01f});
    handler->achieveRoot = list;

    engine::GameObject* note = engine::GameObject::Create("allCompleted", panel->transform());
    note->transform()->SetLocalPosition({0.0f, 0.0f, -0.01f});
    AddLabel(note, "NO ACHIEVEMENTS YET", 34, kInk);
    handler->emptyNote = note;

    AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.95f, 5.1f, -0.01f}, {80.0f, 80.0f},
                   "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
