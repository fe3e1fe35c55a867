#pragma once
// A component that the animation step moves on each frame (animators, animation components, particle systems).
namespace engine {

class Behaviour;

class IAnimated {
public:
    virtual ~IAnimated() = default;
    // Called once per frame in the animation step while the component is active and enabled, with the frame's
    // scaled delta time.
    virtual void StepAnimation(float deltaTime) = 0;
};

} // namespace engine
