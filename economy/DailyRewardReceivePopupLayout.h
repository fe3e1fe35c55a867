#pragma once
// The popup "DailyRewardReceivePopup", built in code: a small panel with a heading and the reward group, a glow
// behind the reward's icon and its amount below it.
#include "engine/core/GameObject.h"

class VoDailyRewardReceivePopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoDailyRewardReceivePopupHandler* BuildDailyRewardReceivePopup(engine::Transform* popupRoot, int layer);
