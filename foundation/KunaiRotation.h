#pragma once
// Turns its object about its own axes at constant speeds, in degrees per second of game time.
#include "engine/core/Behaviour.h"

class KunaiRotation : public engine::Behaviour {
public:
    KunaiRotation() = default;
    KunaiRotation(const KunaiRotation&) = default;

    float xSpeed = 0.0f;
    float ySpeed = 0.0f;
    float zSpeed = 0.0f;

protected:
    void Update() override;
};
