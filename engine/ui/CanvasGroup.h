#pragma once
// Settings for a whole subtree of a canvas: an alpha that multiplies every graphic below it (groups nest by
// multiplying), whether the widgets below answer (interactable) and whether its graphics take pointers at all
// (blocksRaycasts). A group that ignores its parent groups starts the chain afresh. A disabled group has no say.
#include "engine/core/Behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return alpha_; }
    // Kept within 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // What the groups on this object and above it say for an object: the product of their alphas, and whether
    // all of them let it be interactable and take pointers.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject* object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
