#include "play/ClearPopupLayout.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "play/VoClearPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Vector2 kButtonSize{240.0f, 100.0f};
constexpr float kButtonRow = -1.9f;

engine::GameObject* Node(const char* name, engine::Transform* parent, engine::Vector3 position = {0.0f, 0.0f, 0.0f}) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

// A button whose caption is its child "Text", so the handler can find and change it by that name.
engine::GameObject* AnswerButton(engine::Transform* parent, const char* name, const Atlas& ui, const char* frame,
                                 float x, const std::string& caption, VoClearPopupHandler* handler,
                                 std::function<void()> onClick) {
    engine::ToolkitButton* button =
        AddPopupButton(parent, name, ui, frame, {x, kButtonRow, -0.01f}, kButtonSize, "", handler, std::move(onClick));
    AddLabelObject(button->transform(), "Text", {0.0f, 0.06f, -0.01f}, caption, 36, kWhite);
    return button->gameObject();
}

// The star mark i: a filled and an empty star, the handler shows one of them.
engine::GameObject* StarMark(engine::Transform* parent, int i, const Atlas& ui) {
    engine::GameObject* mark = Node(("star" + std::to_string(i)).c_str(), parent, {-1.6f + 1.6f * i, 0.0f, 0.0f});
    for (const auto& [child, frame] : {std::pair{"on", "star_filled"}, std::pair{"off", "star_empty"}}) {
        auto* sprite = Node(child, mark->transform())->AddComponent<engine::Sprite>();
        if (ui != nullptr)
            sprite->SetSprite(ui, frame);
        sprite->SetDimensions({130.0f, 130.0f});
    }
    return mark;
}

// A layout's buttons: "PerfectRoot" with the main answer alone, "RetryRoot" with "Replay" beside it.
engine::GameObject* AnswerRoots(engine::Transform* parent, const char* name, const char* main, const char* frame,
                                const Atlas& ui, VoClearPopupHandler* handler, const std::function<void()>& onMain) {
    engine::GameObject* buttons = Node(name, parent);
    AnswerButton(Node("PerfectRoot", buttons->transform())->transform(), main, ui, frame, 0.0f, main, handler, onMain);
    engine::Transform* retry = Node("RetryRoot", buttons->transform())->transform();
    AnswerButton(retry, "Replay", ui, "button_orange", -1.4f, "Replay", handler,
                 [handler] { handler->OnClickReplay(); });
    AnswerButton(retry, main, ui, frame, 1.4f, main, handler, onMain);
    return buttons;
}

} // namespace

VoClearPopupHandler* BuildClearPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoClearPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {620.0f, 860.0f}, 0.6f);
    const Atlas ui = engine::SpriteCollection::Get("atlases/ui");
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoClearPopupHandler>(shell);

    handler->lvNumTitle = AddLabelObject(panel, "lvNumTitle", {0.0f, 3.5f, -0.01f}, "", 48, kPopupInk);
    engine::GameObject* stars = Node("stars", panel, {0.0f, 2.2f, -0.01f});
    for (int i = 0; i < 3; ++i)
        handler->starMarks[static_cast<std::size_t>(i)] = StarMark(stars->transform(), i, ui);

    engine::GameObject* uiRoot = Node("uiRoot", panel, {0.0f, 0.0f, -0.01f});
    handler->uiRoot = uiRoot;
    handler->scoreText = AddLabelObject(uiRoot->transform(), "scoreText", {0.0f, 0.7f, 0.0f}, "0", 56, kPopupInk);

    handler->normalBtnRoot = AnswerRoots(uiRoot->transform(), "normalBtnRoot", "Next", "button_green", ui, handler,
                                         [handler] { handler->OnClickNextButton(); });
    handler->dailyBtnRoot = AnswerRoots(uiRoot->transform(), "dailyBtnRoot", "Close", "button_blue", ui, handler,
                                        [handler] { handler->OnClickClose(); });

    // The pack level's close button, at the panel's top right corner.
    engine::ToolkitButton* closeButton =
        AddPopupButton(uiRoot->transform(), "closeButton", ui, "icon_close", {2.6f, 3.8f, 0.0f}, {90.0f, 90.0f}, "",
                       handler, [handler] { handler->OnClickCloseButton(); });
    handler->closeButton = closeButton->gameObject();

    handler->normalBtnRoot->SetActive(false);
    handler->dailyBtnRoot->SetActive(false);
    uiRoot->SetActive(false);
    FinishPopupShell(shell, layer);
    return handler;
}
