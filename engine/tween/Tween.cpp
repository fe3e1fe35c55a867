/*
 * Ends tweens through their handle; an inactive handle does nothing, and a local copy of the
 * pointer keeps the tween alive while its callbacks run.
 */
#include "engine/tween/Tween.h"

namespace engine {

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    std::shared_ptr<detail::TweenCore> keep = core_; // a completion may drop this handle
    if (complete) {
        keep->CompleteAndKill();
    } else {
        keep->Kill();
    }
}

void Tween::Complete() {
    if (IsActive()) {
        std::shared_ptr<detail::TweenCore> keep = core_;
        keep->CompleteNow();
    }
}

} // namespace engine
