#pragma once
// The popup "HavingFunPopup", built in code: a panel with the mascot, the question, the positive and negative
// answers and a close button.
#include "engine/core/GameObject.h"

class VoHavingFunPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoHavingFunPopupHandler* BuildHavingFunPopup(engine::Transform* popupRoot, int layer);
