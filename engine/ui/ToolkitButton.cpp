/*
 * Relays the pointer events of the tap item as events of the button, and carries the interactable
 * flag over to the colliders. The relay is connected in OnEnable and taken down in OnDisable, so a
 * disabled button raises nothing.
 */
#include "engine/ui/ToolkitButton.h"

namespace engine {

ToolkitButton::ToolkitButton(const ToolkitButton& other) : Behaviour(other), interactable_(other.interactable_) {}

TapItem* ToolkitButton::tapItem() const {
    return GetComponent<TapItem>();
}

bool ToolkitButton::isPressed() const {
    TapItem* item = tapItem();
    return item != nullptr && item->isPressed();
}

void ToolkitButton::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyColliders();
}

void ToolkitButton::ApplyColliders() const {
    if (gameObject() == nullptr) {
        return;
    }
    // The colliders are looked up on each call and not remembered. One added later keeps its own
    // state until the next SetInteractable.
    for (BoxCollider* collider : gameObject()->GetComponentsInChildren<BoxCollider>(true)) {
        collider->SetEnabled(interactable_);
    }
}

void ToolkitButton::OnEnable() {
    if (TapItem* item = tapItem()) {
        item->onPress += Delegate<TapItem*>::Method(this, &ToolkitButton::HandlePress, "HandlePress");
        item->onRelease += Delegate<TapItem*>::Method(this, &ToolkitButton::HandleRelease, "HandleRelease");
        item->onClick += Delegate<TapItem*>::Method(this, &ToolkitButton::HandleClick, "HandleClick");
    }
}

void ToolkitButton::OnDisable() {
    if (TapItem* item = tapItem()) {
        // These are new delegates, which match the ones added because receiver and method name are
        // the same. The name strings must therefore agree with those in OnEnable.
        item->onPress -= Delegate<TapItem*>::Method(this, &ToolkitButton::HandlePress, "HandlePress");
        item->onRelease -= Delegate<TapItem*>::Method(this, &ToolkitButton::HandleRelease, "HandleRelease");
        item->onClick -= Delegate<TapItem*>::Method(this, &ToolkitButton::HandleClick, "HandleClick");
    }
}

void ToolkitButton::HandlePress(TapItem* /*item*/) {
    onPress.Raise(this);
}

void ToolkitButton::HandleRelease(TapItem* /*item*/) {
    onRelease.Raise(this);
}

void ToolkitButton::HandleClick(TapItem* /*item*/) {
    onClick.Raise(this);
}

} // namespace engine
