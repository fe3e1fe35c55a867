#pragma once
// The popup "ConfirmPopup", built in code: a panel with its "title", the body "confirm" (a question with the
// buttons "btnLoad" and "btnLater") or the body "connection" (a notice), and a close button.
#include "engine/core/GameObject.h"

class ConfirmPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
ConfirmPopupHandler* BuildConfirmPopup(engine::Transform* popupRoot, int layer);
