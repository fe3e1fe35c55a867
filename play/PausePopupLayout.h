#pragma once
// The popup "PausePopup", built in code: a panel titled "PAUSE" with the sound, music and automatic-zoom
// switches, the buttons "PLAY", "RESTART", "SETTINGS" and "EXIT" and a close button.
#include "engine/core/GameObject.h"

class VoPausePopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoPausePopupHandler* BuildPausePopup(engine::Transform* popupRoot, int layer);
