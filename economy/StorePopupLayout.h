#pragma once
// The popup "StorePopup", built in code: a panel titled "STORE" with the coin balance beside a coin, a close
// button and the entries, one row each: 50 coins for an advertisement, the heart refill for 120 coins, and
// unlimited hearts for one, three and seven days for 300, 700 and 1400 coins.
#include "engine/core/GameObject.h"

class VoStorePopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoStorePopupHandler* BuildStorePopup(engine::Transform* popupRoot, int layer);
