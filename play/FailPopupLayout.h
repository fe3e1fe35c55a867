#pragma once
// The popup "FailPopup", built in code: a panel with the level's name, the row of its failed missions, the replay
// button, the two daily retry buttons (a video retry and a free one; built shown) and the close and exit
// buttons.
#include "engine/core/GameObject.h"

class VoFailPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoFailPopupHandler* BuildFailPopup(engine::Transform* popupRoot, int layer);
