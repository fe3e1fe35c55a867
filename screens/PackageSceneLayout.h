#pragma once
// The scene "PackageScene" built in code, in its least form: the title "PACKS" and one button per pack of the game
// data, named "pack<index>" and showing the pack's display name, in two columns from the top.
#include "engine/core/GameObject.h"

class VoPackageSceneHandler;

// Builds the member under the scene root on `layer` (the scene's camera draws that layer only), inactive. The pack
// buttons are made from the game data loaded at that moment.
VoPackageSceneHandler* BuildPackageScene(engine::Transform* gameSceneRoot, int layer);
