/*
 * Builds a switch out of one pill sprite and two child objects, one for each state, and hands them
 * to a ToggleButton that swaps them. The pill's frame changes with the state, while the knob and
 * the word belong to the state objects, so a flip moves nothing.
 */
#include "play/PopupToggleLayout.h"

#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToggleButton.h"
#include "scene_framework/PopupShellLayout.h"

namespace {

constexpr engine::Vector2 kPillSize{150.0f, 72.0f};
constexpr float kKnobX = 0.39f;
constexpr float kWordX = 0.3f;
constexpr engine::Color kWordInk{1.0f, 1.0f, 1.0f, 1.0f};

// One look of the switch: the knob on one side (1 right, -1 left) and the word on the other.
engine::GameObject* AddState(engine::Transform* toggle, const char* name,
                             const std::shared_ptr<const engine::SpriteCollection>& atlas, float side,
                             const char* word) {
    engine::GameObject* state = engine::GameObject::Create(name, toggle);
    engine::GameObject* knob = engine::GameObject::Create("knob", state->transform());
    // `side` mirrors the layout: for 1 the knob sits at x 0.39 and the word at -0.3, for -1 the
    // other way round.
    knob->transform()->SetLocalPosition({side * kKnobX, 0.03f, -0.01f});
    AddSlicedFrame(knob, atlas, "toggle_knob", {60.0f, 60.0f});
    AddLabelObject(state->transform(), "label", {-side * kWordX, 0.04f, -0.01f}, word, 26, kWordInk);
    return state;
}

} // namespace

engine::ToggleButton* AddPopupToggle(engine::Transform* parent, const char* name, engine::Vector3 position,
                                     const std::string& caption, engine::Object* owner,
                                     std::function<void()> onToggle) {
    const auto atlas = engine::SpriteCollection::Get("atlases/results");
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    engine::Sprite* pill = AddSlicedFrame(object, atlas, "toggle_on", kPillSize);
    auto* toggle = object->AddComponent<engine::ToggleButton>();
    // Pixels to world units: the 150 x 72 pill gets a 1.5 x 0.72 tap area.
    object->GetComponent<engine::BoxCollider>()->SetSize({kPillSize.x / 100.0f, kPillSize.y / 100.0f, 0.0f});
    toggle->SetStateSprite(pill, "toggle_on", "toggle_off");
    toggle->SetOnObject(AddState(object->transform(), "on", atlas, 1.0f, "ON"));
    toggle->SetOffObject(AddState(object->transform(), "off", atlas, -1.0f, "OFF"));
    // Set after the pill and both state objects are attached, so the starting state has its parts
    // to work on.
    toggle->SetIsOn(true);
    toggle->onToggle +=
        engine::Delegate<engine::ToggleButton*>::Bind(owner, name, [run = std::move(onToggle)](engine::ToggleButton*) {
            // An empty std::function would throw when called, so a toggle without an action just
            // flips.
            if (run)
                run();
        });
    // The caption hangs on `parent`, not on the toggle, so hiding or moving the toggle later
    // leaves it where it is.
    if (!caption.empty())
        AddLabelObject(parent, (std::string(name) + "Caption").c_str(), {position.x - 2.4f, position.y, position.z},
                       caption, 36, kPopupInk);
    return toggle;
}
