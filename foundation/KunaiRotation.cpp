/*
 * Adds a frame-time-scaled turn on each update, multiplied on the right so it follows the object's
 * own axes.
 */
#include "foundation/KunaiRotation.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void KunaiRotation::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(xSpeed * dt, ySpeed * dt, zSpeed * dt));
}
