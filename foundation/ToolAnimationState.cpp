/*
 * Connects the end of one animation clip to a stored action. InitEnd stores the action and
 * installs a callback on the animation component; the callback filters by clip and calls
 * AnimationEnd, which the message of the same name also reaches. OnDestroy drops the action.
 */
#include "foundation/ToolAnimationState.h"

#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "foundation/AppConfig.h"

ToolAnimationState::ToolAnimationState() {
    AnswerMessage("AnimationEnd", &ToolAnimationState::AnimationEnd);
}

// A copy is a fresh component: the action and the hook belong to the original.
ToolAnimationState::ToolAnimationState(const ToolAnimationState& other) : engine::Behaviour(other) {}

void ToolAnimationState::InitEnd(std::shared_ptr<const engine::AnimationClip> aniClip, std::function<void()> ac) {
    if (_isInit) {
        return;
    }
    if (!aniClip) {
        AppConfig::LogWarning("ToolAnimationState.InitEnd: no clip on " + name());
        return;
    }
    // Set before the component lookup, so a missing animation component still uses up the one
    // call; the action is kept and can run through the message.
    _isInit = true;
    _actionEnd = std::move(ac);
    auto* animation = GetComponent<engine::Animation>();
    if (animation == nullptr) {
        AppConfig::LogWarning("ToolAnimationState.InitEnd: no animation component on " + name());
        return;
    }
    // The callback is held by another component, so it keeps references that are checked on each
    // call instead of raw pointers.
    engine::Ref<ToolAnimationState> self(this);
    engine::Ref<engine::Animation> player(animation);
    animation->SetEndCallback([self, player, clip = std::move(aniClip)](const std::string& clipName) {
        ToolAnimationState* state = self.Get();
        engine::Animation* anim = player.Get();
        // Compares the clip object, not just its name, so the ends of other clips are ignored.
        if (state != nullptr && anim != nullptr && anim->GetClip(clipName) == clip) {
            state->AnimationEnd();
        }
    });
}

void ToolAnimationState::AnimationEnd() {
    if (_actionEnd) {
        _actionEnd();
    }
}

void ToolAnimationState::OnDestroy() {
    _actionEnd = nullptr;
}
