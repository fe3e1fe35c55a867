#pragma once
// The popup "LoseRibbonPopup", built in code: a wide banner "OOPS!".
#include "engine/core/GameObject.h"

class VoLoseRibbonPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoLoseRibbonPopupHandler* BuildLoseRibbonPopup(engine::Transform* popupRoot, int layer);
