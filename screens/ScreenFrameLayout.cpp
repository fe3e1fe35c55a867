/*
 * Builds the common parts of a full screen in steps that share one ScreenFrame. BuildScreenFrame
 * comes first, since the buttons need its atlas and camera. FinishScreenFrame comes last, since it
 * sets the layer on the objects that exist by then and switches the member off.
 */
#include "screens/ScreenFrameLayout.h"

#include "engine/core/Delegate.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupShellLayout.h"

ScreenFrame BuildScreenFrame(const std::string& name, engine::Transform* gameSceneRoot, int layer,
                             const std::string& title, float titleY) {
    ScreenFrame frame;
    frame.built = BuildSceneMember(name, gameSceneRoot, layer);
    frame.atlas = engine::SpriteCollection::Get("atlases/ui");
    engine::Transform* root = frame.built.member->transform();

    engine::GameObject* bg = engine::GameObject::Create("bg", root);
    // At z 1 the backdrop lies behind the title and the back button, which sit at -0.1.
    bg->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    AddSlicedFrame(bg, frame.atlas, "panel_light", {720.0f, 1280.0f});
    CoverCameraView(bg, frame.built.cam);

    engine::TextMesh* titleText = AddLabelObject(root, "title", {0.0f, titleY, -0.1f}, title, 56, kPopupInk);
    AnchorToSafeEdge(titleText->gameObject(), frame.built.cam, AdaptDir::Top);
    return frame;
}

engine::ToolkitButton* AddScreenButton(engine::Transform* parent, const std::string& name, const ScreenFrame& frame,
                                       const char* sprite, engine::Vector3 position, engine::Vector2 size,
                                       const std::string& caption, engine::Object* owner,
                                       std::function<void(engine::ToolkitButton*)> onClick) {
    engine::ToolkitButton* button =
        AddPopupButton(parent, name.c_str(), frame.atlas, sprite, position, size, caption, owner, {});
    // AddPopupButton gets an empty handler above; the click is bound here instead, because this
    // handler needs the tapped button.
    button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        owner, name, [click = std::move(onClick)](engine::ToolkitButton* tapped) {
            // Calling an empty std::function throws, so a button made without a handler ignores
            // its click.
            if (click)
                click(tapped);
        });
    return button;
}

// At 100 pixels to a unit the left edge is at -2.38 - 0.9 = -3.28, and the border of the 720-wide
// backdrop ends at -3.6 + 0.3 = -3.3, which leaves 0.02 units to spare.
engine::ToolkitButton* AddBackButton(const ScreenFrame& frame, engine::Object* owner,
                                     std::function<void(engine::ToolkitButton*)> onClick) {
    // Inside the backdrop's rounded frame (its 30-pixel border) on the narrowest screen, clear of its corner.
    engine::ToolkitButton* back =
        AddScreenButton(frame.built.member->transform(), "btnBack", frame, "button_blue", {-2.38f, 5.62f, -0.1f},
                        {180.0f, 90.0f}, "BACK", owner, std::move(onClick));
    AnchorToSafeEdge(back->gameObject(), frame.built.cam, AdaptDir::Top);
    return back;
}

void FinishScreenFrame(const ScreenFrame& frame, int layer) {
    ZendaHelper::SetLayer(frame.built.member, layer);
    frame.built.member->SetActive(false);
}
