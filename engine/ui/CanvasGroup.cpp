/*
 * Works out what nested groups mean for one object by walking from it up to the root, or to a
 * group that ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
    Effect effect;
    // A null object skips the loop and gets the defaults: alpha 1, interactable, blocking
    // raycasts.
    for (const Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            // Two nested groups at 0.5 give 0.25.
            effect.alpha *= group->alpha_;
            effect.interactable = effect.interactable && group->interactable_;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
            stop = stop || group->ignoreParentGroups_;
        }
        // Tested after the inner loop, so other groups on the same object still count.
        if (stop) {
            break;
        }
    }
    return effect;
}

} // namespace engine
