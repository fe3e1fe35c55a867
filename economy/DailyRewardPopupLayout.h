#pragma once
// The popup "DailyRewardPopup", built in code: the seven day cells of the cycle (four over three), today's reward
// shown large, and the claim and double buttons.
#include "engine/core/GameObject.h"

class VoDailyRewardPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoDailyRewardPopupHandler* BuildDailyRewardPopup(engine::Transform* popupRoot, int layer);
