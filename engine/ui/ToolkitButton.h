#pragma once
// A button of the sprite toolkit: the tap item on its object (over the object's box collider) reports press,
// release and click, and the button raises them again with itself as the sender.
//
// A button that is not interactable has the box colliders of its object and of all its descendants switched
// off, so pointer rays pass through it to whatever lies behind: it gets no press and no click, and a tap on it
// is not swallowed. Making it interactable switches them all back on.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"

namespace engine {

class ToolkitButton : public Behaviour {
public:
    using RequiredComponents = Requires<BoxCollider, TapItem>;

    ToolkitButton() = default;
    // A copy keeps the interactable flag, not the subscriptions.
    ToolkitButton(const ToolkitButton& other);

    Event<ToolkitButton*> onPress;
    Event<ToolkitButton*> onRelease;
    Event<ToolkitButton*> onClick;

    TapItem* tapItem() const;
    // Held down by a pointer (see TapItem::isPressed).
    bool isPressed() const;

    bool interactable() const { return interactable_; }
    // Switches the colliders of the object and its descendants (inactive ones too) on or off.
    void SetInteractable(bool interactable);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyColliders() const;
    void HandlePress(TapItem* item);
    void HandleRelease(TapItem* item);
    void HandleClick(TapItem* item);

    bool interactable_ = true;
};

} // namespace engine
