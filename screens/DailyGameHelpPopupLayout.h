#pragma once
// The popup "DailyGameHelpPopup" built in code: how the daily calendar and its monthly prizes work, with an OK and
// a close button.
#include "engine/core/GameObject.h"

class VoDailyGameHelpPopupHandler;

// Builds the member under the popup root on `layer`, inactive.
VoDailyGameHelpPopupHandler* BuildDailyGameHelpPopup(engine::Transform* popupRoot, int layer);
