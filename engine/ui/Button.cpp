/*
 * Tracks the pressed state from pointer events and raises the click event, testing interactability
 * afresh on each press and click.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) {
        // Otherwise a button switched off while held would go on reporting itself as pressed.
        pressed_ = false;
    }
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectOn(gameObject()).interactable;
}

void Button::OnPointerDown(const PointerEventData& data) {
    if (data.button == 0 && isActiveAndEnabled() && IsInteractable()) {
        pressed_ = true;
    }
}

void Button::OnPointerUp(const PointerEventData& data) {
    // No interactable test here, so a release still clears the state after a group has disabled
    // the button.
    if (data.button == 0) {
        pressed_ = false;
    }
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick.Raise();
}

} // namespace engine
