#pragma once
// The scene "CharacterScene" built in code, in its least form: a title, the mascot and the back button.
#include "engine/core/GameObject.h"

class VoCharacterSceneHandler;

// Builds the member under the scene root on `layer` (the scene's camera draws that layer only), inactive.
VoCharacterSceneHandler* BuildCharacterScene(engine::Transform* gameSceneRoot, int layer);
