#pragma once
// The top bar of the pack map and the level select: the hearts with their refill clock, the stars and the coins.
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

// The bar "topBar" under `parent` at `position`, on the parent's layer; the caller anchors it to its screen.
engine::GameObject* BuildTopBar(engine::Transform* parent, engine::Vector3 position);
