#pragma once
// The popup "NewBoardPopup", built in code: a title, a confirm button whose caption follows the title, a
// "CANCEL" button and a close button on the message-box panel.
#include "engine/core/GameObject.h"

class VoNewBoardPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoNewBoardPopupHandler* BuildNewBoardPopup(engine::Transform* popupRoot, int layer);
