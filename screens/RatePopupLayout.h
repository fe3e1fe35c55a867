#pragma once
// The popup "RatePopup", built in code: a row of stars, the question, a "YES" and a "NO" button and a close
// button on the message-box panel.
#include "engine/core/GameObject.h"

class VoRatePopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoRatePopupHandler* BuildRatePopup(engine::Transform* popupRoot, int layer);
