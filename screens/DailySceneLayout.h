#pragma once
// The scene "DailyScene" built in code, in its least form: the title "DAILY CHALLENGE", today's date, the play
// button and the back button.
#include "engine/core/GameObject.h"

class VoDailySceneHandler;

// Builds the member under the scene root on `layer` (the scene's camera draws that layer only), inactive.
VoDailySceneHandler* BuildDailyScene(engine::Transform* gameSceneRoot, int layer);
