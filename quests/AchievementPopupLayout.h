#pragma once
// The popup "AchievementPopup", built in code: on a tall panel the title "ACHIEVEMENTS" and the close button, the
// tabs "IN PROGRESS" and "ACHIEVED" (with the notice badge), and below them the list: a vertical scroll area drawn
// scaled down, whose content holds the pooled rows, with masks in the panel's colour over the rows scrolled past
// its window, a shadow at each end and the note for a tab with nothing in progress. The window ends well above the
// ad banner's strip.
#include "engine/core/GameObject.h"

class VoAchievementPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoAchievementPopupHandler* BuildAchievementPopup(engine::Transform* popupRoot, int layer);
