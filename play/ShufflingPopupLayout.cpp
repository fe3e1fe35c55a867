#include "play/ShufflingPopupLayout.h"

#include "engine/render/TextMesh.h"
#include "play/VoShufflingPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"


namespace {
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};
} // namespace

VoShufflingPopupHandler* BuildShufflingPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoShufflingPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {420.0f, 150.0f}, 0.3f);
    engine::GameObject* panel = shell.panel;
    auto* handler = shell.built.member->AddComponent<VoShufflingPopupHandler>();
    handler->cam = shell.built.cam;
    handler->curtain = shell.built.curtain;

    engine::GameObject* label = engine::GameObject::Create("desc", panel->transform());
    label->transform()->SetLocalPosition({0.0f, 0.0f, -0.01f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->SetFontSize(40);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetColor(kInk);
    text->SetText("Shuffling...");

    FinishPopupShell(shell, layer);
    return handler;
}
