#pragma once
// The mascot view built in code: the object with its Animator and VoTobbin, the base look "body" and, under
// "outfit", the seven outfit layers the view dresses (clothBody, clothRightArm, clothLeftArm, accHead, accFace,
// accBody, accBodyParts).
#include "engine/core/GameObject.h"

// The mascot, undressed (its Init dresses it), on the parent's layer. When the parent's object already carries an
// Animator (the board's mascot holder, which finds the view on that object), the view is built on that object
// itself and it is returned; otherwise a child "tobbin" with its own Animator is made under `parent`.
engine::GameObject* BuildTobbin(engine::Transform* parent);
