#include "scene_framework/MsgBoxPopupLayout.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/VoMsgBoxPopupHandler.h"

#include <memory>
#include <string>

namespace {

constexpr float kPixelsPerUnit = 100.0f;
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};
constexpr engine::Color kButtonInk{1.0f, 1.0f, 1.0f, 1.0f};

engine::TextMesh* Label(engine::GameObject* object, const std::string& text, int size, engine::Color color) {
    auto* mesh = object->AddComponent<engine::TextMesh>();
    mesh->SetFontSize(size);
    mesh->SetAnchor(engine::TextAnchor::MiddleCenter);
    mesh->SetColor(color);
    mesh->SetText(text);
    return mesh;
}

// A button of the page atlas with its tap box and caption, its click bound to a handler method.
void Button(engine::Transform* parent, const char* name, const std::shared_ptr<const engine::SpriteCollection>& atlas,
            const char* frame, engine::Vector3 position, float width, float height, const std::string& caption,
            VoMsgBoxPopupHandler* handler, void (VoMsgBoxPopupHandler::*click)()) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    AddSlicedFrame(object, atlas, frame, {width, height});
    auto* button = object->AddComponent<engine::ToolkitButton>();
    object->GetComponent<engine::BoxCollider>()->SetSize({width / kPixelsPerUnit, height / kPixelsPerUnit, 0.0f});
    button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, name, [handler, click](engine::ToolkitButton*) { (handler->*click)(); });
    if (!caption.empty()) {
        engine::GameObject* text = engine::GameObject::Create("label", object->transform());
        text->transform()->SetLocalPosition({0.0f, 0.06f, -0.01f});
        Label(text, caption, 34, kButtonInk);
    }
}

} // namespace

engine::GameObject* BuildMsgBoxPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoMsgBoxPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {600.0f, 440.0f}, 0.55f);
    const auto& atlas = shell.atlas;
    engine::GameObject* member = shell.built.member;
    engine::GameObject* panel = shell.panel;
    auto* handler = member->AddComponent<VoMsgBoxPopupHandler>();
    handler->cam = shell.built.cam;
    handler->curtain = shell.built.curtain;

    engine::GameObject* desc = engine::GameObject::Create("desc", panel->transform());
    desc->transform()->SetLocalPosition({0.0f, 0.55f, -0.01f});
    engine::TextMesh* text = Label(desc, "", 36, kInk);
    text->SetMaxWidth(520.0f);
    text->SetLineSpacing(6.0f);
    handler->textDesc = text;

    Button(panel->transform(), "btnSure", atlas, "msgbox_ok", {-1.25f, -1.35f, -0.01f}, 220.0f, 96.0f, "OK", handler,
           &VoMsgBoxPopupHandler::OnClickSure);
    Button(panel->transform(), "btnCancel", atlas, "msgbox_cancel", {1.25f, -1.35f, -0.01f}, 220.0f, 96.0f, "CANCEL",
           handler, &VoMsgBoxPopupHandler::OnClickCancle);
    Button(panel->transform(), "btnClose", atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, 80.0f, 80.0f, "", handler,
           &VoMsgBoxPopupHandler::OnClickClose);

    FinishPopupShell(shell, layer);
    return member;
}
