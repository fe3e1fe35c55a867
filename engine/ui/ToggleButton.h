#pragma once
// An on/off button of the sprite toolkit. A click of the tap item on its object flips the state; each state
// shows itself through an on-object and an off-object (each active exactly in its state) and/or a sprite that
// shows the on-frame or the off-frame.
//
// onToggle is raised after the state changed through a click. Setting the state from code is silent unless
// asked to notify. A toggle that belongs to a group does not flip on its own: its click asks the group to
// select it (see ToggleButtonGroup), and the group's change event reports the result.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine {

class ToggleButtonGroup;

class ToggleButton : public Behaviour {
public:
    using RequiredComponents = Requires<BoxCollider, TapItem>;

    ToggleButton() = default;
    // A copy keeps the state, the shown objects, the sprite frames and the group, not the subscriptions.
    ToggleButton(const ToggleButton& other);

    Event<ToggleButton*> onToggle;

    bool isOn() const { return isOn_; }
    // Sets the state and shows it; raises onToggle only with `notify` and when the state changes.
    void SetIsOn(bool on, bool notify = false);

    GameObject* onObject() const { return onObject_.Get(); }
    void SetOnObject(GameObject* object);
    GameObject* offObject() const { return offObject_.Get(); }
    void SetOffObject(GameObject* object);
    // The sprite switches between the two frames of its current collection.
    void SetStateSprite(Sprite* sprite, std::string onFrame, std::string offFrame);

    ToggleButtonGroup* group() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleButtonGroup;
    void HandleClick(TapItem* item);
    void ShowState() const;

    bool isOn_ = false;
    Ref<GameObject> onObject_;
    Ref<GameObject> offObject_;
    Ref<Sprite> stateSprite_;
    std::string onFrame_;
    std::string offFrame_;
    Ref<ToggleButtonGroup> group_;
};

} // namespace engine
