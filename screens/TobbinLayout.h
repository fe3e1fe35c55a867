#pragma once
// The mascot view built in code: the object with its Animator and VoTobbin, the base look "body" and the five
// outfit slots drawn over it in category order (head accessory and face accessory in front of the body cloth).
#include "engine/core/GameObject.h"

// The mascot object under `parent` (on the parent's layer), undressed; its Init dresses it.
engine::GameObject* BuildTobbin(engine::Transform* parent);
