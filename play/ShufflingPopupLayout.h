#pragma once
// The popup "ShufflingPopup", built in code: a small panel with "Shuffling..." over a light dimming of the board,
// sliding in from below and out downwards like the message box.
#include "engine/core/GameObject.h"

class VoShufflingPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoShufflingPopupHandler* BuildShufflingPopup(engine::Transform* popupRoot, int layer);
