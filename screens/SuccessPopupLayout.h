#pragma once
// The popup "SuccessPopup", built in code: a panel with its "title", its "body" text, an OK button and a close
// button.
#include "engine/core/GameObject.h"

class VoSuccessPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoSuccessPopupHandler* BuildSuccessPopup(engine::Transform* popupRoot, int layer);
