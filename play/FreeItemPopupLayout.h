#pragma once
// The popup "FreeItemPopup", built in code: a panel with its title, the gift's picture (a booster, or coins) over
// a glow with its amount, and the claim button.
#include "engine/core/GameObject.h"

class VoFreeItemPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoFreeItemPopupHandler* BuildFreeItemPopup(engine::Transform* popupRoot, int layer);
