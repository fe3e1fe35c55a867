/*
 * Builds a question with two answers and a close button, each bound to its own method of the
 * handler. The handler gets no references to the widgets, as their texts and pictures are fixed
 * here.
 */
#include "play/HavingFunPopupLayout.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "play/VoHavingFunPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

VoHavingFunPopupHandler* BuildHavingFunPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoHavingFunPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {580.0f, 560.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoHavingFunPopupHandler>(shell);
    const auto ui = engine::SpriteCollection::Get("atlases/ui");

    engine::GameObject* mascot = engine::GameObject::Create("mascot", panel);
    mascot->transform()->SetLocalPosition({0.0f, 1.35f, -0.01f});
    // Without the results atlas the mascot object stays as an empty node and the rest of the popup
    // is built as usual.
    if (const auto results = engine::SpriteCollection::Get("atlases/results"))
        mascot->AddComponent<engine::Sprite>()->SetSprite(results, "fun_mascot");
    engine::TextMesh* question =
        AddLabelObject(panel, "questionText", {0.0f, -0.2f, -0.01f}, "ARE YOU HAVING FUN?", 40, kPopupInk);
    // Leaves 40 pixels on either side of the 580-pixel panel.
    question->SetMaxWidth(500.0f);

    // At 2.5 units wide and centred on x -1.4 and 1.4, the answers leave 0.3 between them and end
    // at 2.65, inside the panel's half width of 2.9.
    const engine::Vector2 size{250.0f, 100.0f};
    AddPopupButton(panel, "btnNegative", ui, "button_grey", {-1.4f, -1.7f, -0.01f}, size, "NOT REALLY", handler,
                   [handler] { handler->OnClickNegative(); });
    AddPopupButton(panel, "btnPositive", ui, "button_green", {1.4f, -1.7f, -0.01f}, size, "YES!", handler,
                   [handler] { handler->OnClickPositive(); });
    AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.5f, 2.55f, -0.01f}, {80.0f, 80.0f}, "", handler,
                   [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
