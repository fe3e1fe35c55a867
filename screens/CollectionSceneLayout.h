#pragma once
// The scene "CollectionScene" built in code: the title, the back and help buttons and the scrolling list of the
// packs' collection rows, whose row template "Pool/collectionsceneitem" is registered here too.
#include "engine/core/GameObject.h"

class VoCollectionSceneHandler;

// Builds the member under the scene root on `layer` (the scene's camera draws that layer only), inactive, and
// registers the row template.
VoCollectionSceneHandler* BuildCollectionScene(engine::Transform* gameSceneRoot, int layer);

// Registers the pool's row template "Pool/collectionsceneitem" (once).
void RegisterCollectionSceneItemTemplate();
