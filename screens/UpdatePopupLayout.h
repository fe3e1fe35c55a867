#pragma once
// The popup "UpdatePopup", built in code: an up arrow, the news of a newer version, an "OK" button and a close button
// on the message-box panel.
#include "engine/core/GameObject.h"

class VoUpdatePopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoUpdatePopupHandler* BuildUpdatePopup(engine::Transform* popupRoot, int layer);
