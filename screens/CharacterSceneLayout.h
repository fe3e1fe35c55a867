#pragma once
// The scene "CharacterScene" built in code: the title, the back button and the top bar, the five outfit tabs over
// a scrolling grid of outfit cells, the mascot below it with the buy button beside it, and the pooled cell
// template "Pool/characteritem".
#include "engine/core/GameObject.h"

class VoCharacterSceneHandler;

// Builds the member under the scene root on `layer` (the scene's camera draws that layer only), inactive, and
// registers the cell template when it is not yet known.
VoCharacterSceneHandler* BuildCharacterScene(engine::Transform* gameSceneRoot, int layer);

// Registers the outfit cell's template "Pool/characteritem" (the pool's item "CharacterItem") once.
void RegisterCharacterItemTemplate();
