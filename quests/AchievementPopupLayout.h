#pragma once
// The popup "AchievementPopup", built in code in its least form: the title "ACHIEVEMENTS", the list of quests under
// "list", a note for an empty list and a close button, on a tall message-box panel.
#include "engine/core/GameObject.h"

class VoAchievementPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoAchievementPopupHandler* BuildAchievementPopup(engine::Transform* popupRoot, int layer);
