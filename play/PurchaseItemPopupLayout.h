#pragma once
// The popup "PurchaseItemPopup", built in code: a panel with the title, the booster's picture on a soft glow, its
// description, the coin button with the price ("purchaseBtn"), the advertisement button ("adBtn") and the close
// button ("btnClose").
#include "engine/core/GameObject.h"

class VoPurchaseItemPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoPurchaseItemPopupHandler* BuildPurchaseItemPopup(engine::Transform* popupRoot, int layer);
