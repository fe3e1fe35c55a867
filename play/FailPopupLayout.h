#pragma once
// The popup "FailPopup", built in code: a panel with the level's name, the row of its failed missions, the replay
// button, the two daily retry buttons (shown until a daily failure of another day first decides them) and the close
// and exit buttons.
#include "engine/core/GameObject.h"

class VoFailPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoFailPopupHandler* BuildFailPopup(engine::Transform* popupRoot, int layer);
