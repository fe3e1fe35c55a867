#pragma once
// The scene "CollectionScene" built in code, in its least form: a title and the back button.
#include "engine/core/GameObject.h"

class VoCollectionSceneHandler;

// Builds the member under the scene root on `layer` (the scene's camera draws that layer only), inactive.
VoCollectionSceneHandler* BuildCollectionScene(engine::Transform* gameSceneRoot, int layer);
