#pragma once
// The answer of "PurchaseItemPopup": how the player chose to pay for a booster, or None when the popup was closed.
enum class ExchangeType { None = 0, Coin = 1, Ad = 2 };
