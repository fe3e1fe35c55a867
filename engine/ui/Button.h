#pragma once
// A canvas button: a pointer that goes down on it (on a graphic of its object or below that takes pointers) and
// comes up over it again clicks it. A click raises `onClick` only for the primary button and only while the
// button is interactable (its own switch and the canvas groups above it) and active. A component derived from it
// may answer clicks its own way by overriding OnPointerClick.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Button : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
public:
    using RequiredComponents = Requires<RectTransform>;

    Button() = default;
    // A copy keeps the settings, not the subscriptions or the pressed state.
    Button(const Button& other)
        : Behaviour(other), IPointerDownHandler(other), IPointerClickHandler(other),
          interactable_(other.interactable_) {}

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own switch, and every canvas group above it allows it.
    bool IsInteractable() const;
    // Held down by a pointer that went down on it while it was interactable.
    bool isPressed() const { return pressed_; }

    Event<> onClick;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace engine
