#pragma once
// The popup "ClearRibbonPopup", built in code: a wide banner "LEVEL CLEAR!" with fireworks above it.
#include "engine/core/GameObject.h"

class VoClearRibbonPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoClearRibbonPopupHandler* BuildClearRibbonPopup(engine::Transform* popupRoot, int layer);
