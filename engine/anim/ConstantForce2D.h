#pragma once
// A constant force on a 2D rigid body, as settings. Data only: nothing applies it (there is no physics
// simulation); the game scales and reads the force vector.
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class ConstantForce2D : public Component {
public:
    ConstantForce2D() = default;
    ConstantForce2D(const ConstantForce2D&) = default;

    // In world space.
    Vector2 force() const { return force_; }
    void SetForce(Vector2 force) { force_ = force; }
    // In the body's own space.
    Vector2 relativeForce() const { return relativeForce_; }
    void SetRelativeForce(Vector2 force) { relativeForce_ = force; }
    float torque() const { return torque_; }
    void SetTorque(float torque) { torque_ = torque; }

private:
    Vector2 force_;
    Vector2 relativeForce_;
    float torque_ = 0.0f;
};

} // namespace engine
