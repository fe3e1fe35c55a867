/*
 * Builds the parts that popups made in code have in common. BuildPopupShell creates the member,
 * its backdrop, panel and movement; the caller then hangs labels, pictures and buttons on the
 * panel with the Add functions, and calls FinishPopupShell last. Sizes are given in pixels and
 * positions in units, and a smaller z lies nearer the viewer.
 */
#include "scene_framework/PopupShellLayout.h"

#include "engine/core/Delegate.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupAnimation.h"

namespace {
// Converts pixel sizes to collider sizes: a 220 x 96 button gets a collider of 2.2 x 0.96 units.
constexpr float kPixelsPerUnit = 100.0f;
constexpr engine::Color kButtonInk{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

engine::Sprite* AddSlicedFrame(engine::GameObject* object, const std::shared_ptr<const engine::SpriteCollection>& atlas,
                               const char* frame, engine::Vector2 size) {
    auto* sprite = object->AddComponent<engine::Sprite>();
    // A missing atlas is tolerated: the sprite then gets its mode and size but no frame.
    if (atlas != nullptr) {
        sprite->SetSprite(atlas, frame);
    }
    sprite->SetMode(engine::SpriteMode::Sliced);
    sprite->SetDimensions(size);
    return sprite;
}

engine::TextMesh* AddLabel(engine::GameObject* object, const std::string& text, int size, engine::Color color) {
    auto* mesh = object->AddComponent<engine::TextMesh>();
    mesh->SetFontSize(size);
    mesh->SetAnchor(engine::TextAnchor::MiddleCenter);
    mesh->SetColor(color);
    mesh->SetText(text);
    return mesh;
}

engine::TextMesh* AddLabelObject(engine::Transform* parent, const char* name, engine::Vector3 position,
                                 const std::string& text, int size, engine::Color color) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return AddLabel(object, text, size, color);
}

// Creates the button as a child object with its frame, collider size, click binding and optional
// caption. The click is bound to the owner under the button's name, and an empty onClick makes a
// press do nothing.
engine::ToolkitButton* AddPopupButton(engine::Transform* parent, const char* name,
                                      const std::shared_ptr<const engine::SpriteCollection>& atlas, const char* frame,
                                      engine::Vector3 position, engine::Vector2 size, const std::string& caption,
                                      engine::Object* owner, std::function<void()> onClick) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    AddSlicedFrame(object, atlas, frame, size);
    auto* button = object->AddComponent<engine::ToolkitButton>();
    // No collider is added explicitly and the result is used unchecked, so one has to come with
    // the components added above.
    object->GetComponent<engine::BoxCollider>()->SetSize({size.x / kPixelsPerUnit, size.y / kPixelsPerUnit, 0.0f});
    button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        owner, name, [click = std::move(onClick)](engine::ToolkitButton*) {
            if (click)
                click();
        });
    // An empty caption creates no label object, which suits buttons whose frame is the whole
    // picture, such as the message box's close button.
    if (!caption.empty()) {
        // The label is a child of the button, so it moves with it, and its slightly negative z
        // puts it in front of the frame.
        AddLabelObject(object->transform(), "label", {0.0f, 0.06f, -0.01f}, caption, 34, kButtonInk);
    }
    return button;
}

engine::Sprite* AddPopupPicture(engine::Transform* parent, const char* name,
                                const std::shared_ptr<const engine::SpriteCollection>& atlas, const char* frame,
                                engine::Vector3 position, float scale) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    object->transform()->SetLocalScale({scale, scale, 1.0f});
    auto* sprite = object->AddComponent<engine::Sprite>();
    if (atlas != nullptr)
        sprite->SetSprite(atlas, frame);
    return sprite;
}

// The member is left as BuildSceneMember made it, so that contents can still be added; hiding it
// is left to FinishPopupShell. The panel frame and size and the backdrop's opacity are what differ
// from popup to popup.
PopupShell BuildPopupShell(const std::string& name, engine::Transform* popupRoot, int layer, const char* panelFrame,
                           engine::Vector2 panelSize, float dimAlpha) {
    PopupShell shell;
    shell.atlas = engine::SpriteCollection::Get("atlases/pages");
    shell.built = BuildSceneMember(name, popupRoot, layer);
    engine::GameObject* member = shell.built.member;

    // Behind the panel and beyond the screen's edges at every shape. What it dims is under the popup for taps too:
    // its collider, without a tap item, swallows every tap that misses the panel's own items.
    constexpr engine::Vector2 kBgSize{900.0f, 1500.0f};
    shell.bg = engine::GameObject::Create("bg", member->transform());
    // One unit behind the panel, which stays at z = 0.
    shell.bg->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    AddSlicedFrame(shell.bg, shell.atlas, "loading_back", kBgSize)->SetColor({0.0f, 0.0f, 0.0f, dimAlpha});
    // The collider matches the picture, 9 x 15 units, so the dimmed area and the area that
    // swallows taps are the same.
    shell.bg->AddComponent<engine::BoxCollider>()->SetSize(
        {kBgSize.x / kPixelsPerUnit, kBgSize.y / kPixelsPerUnit, 0.0f});
    CoverCameraView(shell.bg, shell.built.cam);

    // The panel rests at the popup's origin, where the show movement ends.
    shell.panel = engine::GameObject::Create("panel", member->transform());
    AddSlicedFrame(shell.panel, shell.atlas, panelFrame, panelSize);

    // The component is added before it has a camera or a target, so the setters do the measuring.
    // The panel must already be at its resting place when SetTarget reads it, here the origin.
    shell.animation = member->AddComponent<PopupAnimation>();
    shell.animation->SetCam(shell.built.cam);
    shell.animation->SetTarget(shell.panel);
    shell.animation->SetBG(shell.bg);
    // The panel comes up from below and leaves downwards, so it enters and exits at the same edge.
    shell.animation->SetShowDirection(PopupAnimation::DIRECTION::UP);
    shell.animation->SetCloseDirection(PopupAnimation::DIRECTION::DOWN);
    return shell;
}

// Call this after the contents are added, so that they are in place when the layer is set on the
// member. The popup is left inactive until something activates it.
void FinishPopupShell(const PopupShell& shell, int layer) {
    ZendaHelper::SetLayer(shell.built.member, layer);
    shell.built.member->SetActive(false);
}
