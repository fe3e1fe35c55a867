/*
 * Builds the popup for a failed level and gives its handler the level title, the mission row's
 * root and the three retry buttons. The shell and the handler come first, since the buttons are
 * bound to the handler, and the shell is finished last. Replay, exit and close use plain
 * callbacks, while the video and free retries pass on the button that was clicked.
 */
#include "play/FailPopupLayout.h"

#include "engine/core/Delegate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "play/VoFailPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

VoFailPopupHandler* BuildFailPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoFailPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {620.0f, 760.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoFailPopupHandler>(shell);
    const auto ui = engine::SpriteCollection::Get("atlases/ui");

    handler->lvNumTitle = AddLabelObject(panel, "lvNumTitle", {0.0f, 3.1f, -0.01f}, "", 48, kPopupInk);

    AddLabelObject(panel, "failText", {0.0f, 2.2f, -0.01f}, "LEVEL FAILED", 36, kPopupInk);

    // Left empty here; the handler gets the root under which the failed missions belong.
    engine::GameObject* missions = engine::GameObject::Create("missionItemRoot", panel);
    missions->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
    handler->missionItemRoot = missions;

    const engine::Vector2 size{360.0f, 104.0f};
    // Shares its position and size with adBtn below, so the two cover each other unless one is
    // hidden. The handler keeps game objects, not button components, for the retry buttons.
    handler->retryBtn = AddPopupButton(panel, "retryBtn", ui, "button_green", {0.0f, -0.7f, -0.01f}, size, "REPLAY",
                                       handler, [handler] { handler->OnClickReplay(); })
                            ->gameObject();
    // The callback is left empty because the click handler needs its sender; it is added through
    // onClick below.
    engine::ToolkitButton* ad =
        AddPopupButton(panel, "adBtn", ui, "button_orange", {0.0f, -0.7f, -0.01f}, size, "", handler, {});
    AddPopupPicture(ad->transform(), "videoIcon", engine::SpriteCollection::Get("atlases/economy"), "icon_video",
                    {-1.0f, 0.04f, -0.01f}, 0.7f);
    AddLabelObject(ad->transform(), "label", {0.25f, 0.06f, -0.01f}, "RETRY", 34,
                   engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    ad->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, "OnClickAdBtn", [handler](engine::ToolkitButton* sender) { handler->OnClickAdBtn(sender); });
    handler->adBtn = ad->gameObject();
    // One row down: 1.15 between centres less the height of 1.04 leaves a gap of 0.11.
    engine::ToolkitButton* free =
        AddPopupButton(panel, "freeBtn", ui, "button_blue", {0.0f, -1.85f, -0.01f}, size, "FREE RETRY", handler, {});
    free->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, "OnClickFreeBtn", [handler](engine::ToolkitButton* sender) { handler->OnClickFreeBtn(sender); });
    handler->freeBtn = free->gameObject();

    AddPopupButton(panel, "btnExit", ui, "button_grey", {0.0f, -3.0f, -0.01f}, size, "EXIT", handler,
                   [handler] { handler->OnClickExit(); });
    // Sits on the panel's upper right corner (3.1, 3.8), reaching 0.05 past both edges.
    AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.75f, 3.45f, -0.01f}, {80.0f, 80.0f}, "", handler,
                   [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
