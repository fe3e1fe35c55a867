#pragma once
// The scene "MainScene", the title, built in code from the atlas "title": a sea-green backdrop with a light behind
// the logo and the tide along the bottom ("bg", the handler's mainSceneBg), the logo "Logo" (the mascot before a
// fan of three tiles), the game's name on its ribbon, the start button "StartBtn" and the settings button
// "SettingBtn" at the top right. Debug builds add the developer buttons "DataSelectorBtn" and "DataSyncBtn" at the
// top left.
#include "engine/core/GameObject.h"

class VoMainSceneHandler;

// Builds the member under the scene root on `layer` (the scene's camera draws that layer only), inactive. The
// developer buttons exist only when the build is a debug one at this moment.
VoMainSceneHandler* BuildMainScene(engine::Transform* gameSceneRoot, int layer);
