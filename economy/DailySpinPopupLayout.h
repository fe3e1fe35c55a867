#pragma once
// The popup "DailySpinPopup", built in code: a panel with the wheel of eight prize slots (slot k centred under the
// pointer at the wheel's rotation -(22.5 + 45 k) degrees), sixteen rim lights, the spin button and a close button.
#include "engine/core/GameObject.h"

class VoDailySpinPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoDailySpinPopupHandler* BuildDailySpinPopup(engine::Transform* popupRoot, int layer);
