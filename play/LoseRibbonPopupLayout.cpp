#include "play/LoseRibbonPopupLayout.h"

#include "engine/render/TextMesh.h"
#include "play/VoLoseRibbonPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

namespace {
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};
} // namespace

VoLoseRibbonPopupHandler* BuildLoseRibbonPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoLoseRibbonPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {680.0f, 200.0f}, 0.3f);
    auto* handler = shell.built.member->AddComponent<VoLoseRibbonPopupHandler>();
    handler->cam = shell.built.cam;
    handler->curtain = shell.built.curtain;

    engine::GameObject* label = engine::GameObject::Create("desc", shell.panel->transform());
    label->transform()->SetLocalPosition({0.0f, 0.0f, -0.01f});
    AddLabel(label, "OOPS!", 56, kInk);

    FinishPopupShell(shell, layer);
    return handler;
}
