#pragma once
// The 2D rigid body's settings as the game reads and writes them. Data only: nothing simulates physics, so the
// values never change by themselves and nothing moves the object.
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type) { bodyType_ = type; }
    // Kinematic is the body type: switching it on makes the body kinematic, off makes it dynamic.
    bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
    void SetIsKinematic(bool kinematic) { bodyType_ = kinematic ? BodyType::Kinematic : BodyType::Dynamic; }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }
    float mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass; }
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }

private:
    BodyType bodyType_ = BodyType::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
};

} // namespace engine
