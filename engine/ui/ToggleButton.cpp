/*
 * Keeps an on/off state, shows it through two objects and a sprite, and changes it on clicks of
 * the tap item on the same object. A click goes to the group if there is one, otherwise it flips
 * the state through SetIsOn. The click handler is attached only while the component is enabled.
 */
#include "engine/ui/ToggleButton.h"

#include "engine/ui/ToggleButtonGroup.h"

namespace engine {

ToggleButton::ToggleButton(const ToggleButton& other)
    : Behaviour(other), isOn_(other.isOn_), onObject_(other.onObject_), offObject_(other.offObject_),
      stateSprite_(other.stateSprite_), onFrame_(other.onFrame_), offFrame_(other.offFrame_), group_(other.group_) {}

void ToggleButton::SetIsOn(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    // Runs even when the state is unchanged, which brings the shown objects back in line with it.
    // It comes before onToggle, so handlers find the new state already showing.
    ShowState();
    if (changed && notify) {
        onToggle.Raise(this);
    }
}

ToggleButtonGroup* ToggleButton::group() const {
    return group_.Get();
}

void ToggleButton::SetOnObject(GameObject* object) {
    onObject_ = object;
    ShowState();
}

void ToggleButton::SetOffObject(GameObject* object) {
    offObject_ = object;
    ShowState();
}

void ToggleButton::SetStateSprite(Sprite* sprite, std::string onFrame, std::string offFrame) {
    stateSprite_ = sprite;
    onFrame_ = std::move(onFrame);
    offFrame_ = std::move(offFrame);
    ShowState();
}

void ToggleButton::ShowState() const {
    if (GameObject* on = onObject_.Get()) {
        on->SetActive(isOn_);
    }
    if (GameObject* off = offObject_.Get()) {
        off->SetActive(!isOn_);
    }
    if (Sprite* sprite = stateSprite_.Get()) {
        const std::string& frame = isOn_ ? onFrame_ : offFrame_;
        // An empty frame name leaves the sprite as it is, and a frame already showing is not set
        // again.
        if (!frame.empty() && sprite->spriteName() != frame) {
            sprite->SetSprite(frame);
        }
    }
}

void ToggleButton::OnEnable() {
    if (auto* item = GetComponent<TapItem>()) {
        item->onClick += Delegate<TapItem*>::Method(this, &ToggleButton::HandleClick, "HandleClick");
    }
}

void ToggleButton::OnDisable() {
    if (auto* item = GetComponent<TapItem>()) {
        item->onClick -= Delegate<TapItem*>::Method(this, &ToggleButton::HandleClick, "HandleClick");
    }
}

void ToggleButton::HandleClick(TapItem* /*item*/) {
    if (ToggleButtonGroup* owner = group_.Get()) {
        // isOn_ is not flipped here; what happens to it is left to the group.
        owner->SelectMember(this);
        return;
    }
    SetIsOn(!isOn_, true);
}

} // namespace engine
