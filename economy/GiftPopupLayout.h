#pragma once
// The popup "GiftPopup", built in code: a title and a message, a sparkling decoration, the gift (the heart group or
// the item group with its picture and amount), and the close, reward and get buttons. Built in the "gift"
// presentation.
#include "engine/core/GameObject.h"

class VoGiftPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoGiftPopupHandler* BuildGiftPopup(engine::Transform* popupRoot, int layer);
