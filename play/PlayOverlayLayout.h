#pragma once
// The overlay "PlayOverlay", built in code: its camera and curtain, and the four booster buttons along the bottom
// of the screen (hint, bomb, shuffle, timer), the timer button under its own holder "timerItemRoot". Each button
// "item_<id>" carries its "icon", the "locked" cover, the "badge" at its upper right with the held count
// ("amount"/"amountText") or a "plus", the "select" burst, and on the hint button its idle "lure".
#include "engine/core/GameObject.h"

class VoPlayOverlayHandler;

// Builds the member under the overlay root on `layer` (its camera draws that layer only), inactive until shown.
VoPlayOverlayHandler* BuildPlayOverlay(engine::Transform* overlayRoot, int layer, float cameraDepth = 1.0f);

// The row of booster buttons ("items") of an overlay built by BuildPlayOverlay, which the board keeps clear of; null
// for a null overlay.
engine::GameObject* PlayOverlayBoosterRow(const VoPlayOverlayHandler* overlay);
