#pragma once
// The popup "StarterPackPopup", built in code: a ribbon with the title, a line on the offer, the countdown under a
// clock, and a close button.
#include "engine/core/GameObject.h"

class VoStarterPackPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoStarterPackPopupHandler* BuildStarterPackPopup(engine::Transform* popupRoot, int layer);
