#pragma once
// The scene "PackageScene" built in code: a storybook map whose row of pack tiles swipes sideways (the scroll area
// "areaMain" with the pager on it, one tile per pack of the game data), the back button "btnBack" and the top bar
// at the top, the sixth-heart countdown "heartAddObj" with its receive button "heartAddReceive" and the prize-wheel
// button "dailySpinBtn" under them, and the bottom row: "dailyBtn", "collectionBtn", "characterBtn", "storeBtn".
//
// A tile ("Page<k>" under "areaMain/content", as the pager names its pages) has the looks "card/locked" (with
// "card/locked/lockImage", the padlock), "card/unlocked" and "card/selected", each with its own tap box, and its
// highlight "effect".
#include "engine/core/GameObject.h"

class VoPackageSceneHandler;

// Builds the member under the scene root on `layer` (the scene's camera draws that layer only), inactive. The tiles
// are made from the game data loaded at that moment.
VoPackageSceneHandler* BuildPackageScene(engine::Transform* gameSceneRoot, int layer);
