#pragma once
// The popup "LatestVersionPopup", built in code: the word that the game is up to date, an "OK" button and a close
// button on the message-box panel.
#include "engine/core/GameObject.h"

class VoLatestVersionPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoLatestVersionPopupHandler* BuildLatestVersionPopup(engine::Transform* popupRoot, int layer);
