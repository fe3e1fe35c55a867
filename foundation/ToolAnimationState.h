#pragma once
// Runs an action each time a clip of the animation component on the same object reaches its end. The action lives
// on this component, not on the shared clip, so any number of instances can watch the same clip, and a destroyed
// one runs nothing. It takes the animation component's one end callback.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

class ToolAnimationState : public engine::Behaviour {
public:
    ToolAnimationState();
    ToolAnimationState(const ToolAnimationState& other);

    // Only the first call counts: keeps `ac` and hooks the end of `aniClip` on this object's animation component.
    // A null clip is refused with a warning and leaves the component uninitialised.
    void InitEnd(std::shared_ptr<const engine::AnimationClip> aniClip, std::function<void()> ac);
    // Runs the kept action when there is one; also answers the message "AnimationEnd".
    void AnimationEnd();

protected:
    void OnDestroy() override;

private:
    bool _isInit = false;
    std::function<void()> _actionEnd;
};
