#pragma once
// The popup "SettingPopup", built in code: a panel titled "SETTINGS" whose body holds the sound and music
// switches ("NormalRoot/Body/Contents/SoundBtn" and ".../MusicBtn"), and a close button.
#include "engine/core/GameObject.h"

class VoSettingPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoSettingPopupHandler* BuildSettingPopup(engine::Transform* popupRoot, int layer);
