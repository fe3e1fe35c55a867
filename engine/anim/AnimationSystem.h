#pragma once
// Runs every animator, animation component and particle system in the frame loop's animation step, in the order
// they were made, with the frame's scaled delta time (game time: a time scale of 0 holds them all). Components
// register themselves when made and leave when freed; the step hook is added again after an engine reset.
#include "engine/anim/IAnimated.h"

#include <vector>

namespace engine {

class Behaviour;

class AnimationSystem {
public:
    // One animation step by hand (the frame loop calls it with Time::deltaTime()).
    static void Update(float deltaTime);
    // How many components are registered (tests).
    static int registeredCount();
    // Forgets every registered component; they are re-registered only when made again.
    static void Reset();

private:
    friend class Animator;
    friend class Animation;
    friend class ParticleSystem;
    static void Register(Behaviour* owner, IAnimated* target);
    static void Unregister(IAnimated* target);
};

} // namespace engine
