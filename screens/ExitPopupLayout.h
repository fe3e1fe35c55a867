#pragma once
// The popup "ExitPopup", built in code: the question, a "QUIT" and a "PLAY ON" button and a close button on the
// message-box panel.
#include "engine/core/GameObject.h"

class VoExitPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoExitPopupHandler* BuildExitPopup(engine::Transform* popupRoot, int layer);
