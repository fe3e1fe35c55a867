#pragma once
// The popup "StoreUpdatePopup", built in code: a title, the description, an "UPDATE NOW" button and a close button on
// the message-box panel.
#include "engine/core/GameObject.h"

class VoStoreUpdatePopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoStoreUpdatePopupHandler* BuildStoreUpdatePopup(engine::Transform* popupRoot, int layer);
