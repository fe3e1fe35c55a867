#pragma once
// The popup "StorePopup", built in code: a panel titled "STORE" with the coin balance beside a coin and a close
// button.
#include "engine/core/GameObject.h"

class VoStorePopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoStorePopupHandler* BuildStorePopup(engine::Transform* popupRoot, int layer);
