#pragma once
// The popup "HeartPopup", built in code: a panel with the heart count over a heart, the caption and the refill
// clock, a note for full hearts, the three ways to buy hearts (a heart for an advertisement, a heart for coins,
// the refill for coins) and a close button.
#include "engine/core/GameObject.h"

class VoHeartPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoHeartPopupHandler* BuildHeartPopup(engine::Transform* popupRoot, int layer);
