#pragma once
// The scene "LevelScene" built in code: the pack title, the pager of level pages with its page icons, the arrows,
// the blocker, the back button, the side buttons with their red dots, and the level-cell template of the pager.
#include "engine/core/Transform.h"

class VoLevelSceneHandler;

// The scene member "LevelScene" under the game-scene root on `layer`, and its handler. The developer button that
// opens the levels is made only in debug builds.
VoLevelSceneHandler* BuildLevelScene(engine::Transform* gameSceneRoot, int layer);
