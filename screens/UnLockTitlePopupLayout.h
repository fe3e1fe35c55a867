#pragma once
// The popup "UnLockTitlePopup", built in code: a title and a line saying the pack is still locked, with an "OK"
// button and a close button that both close it, on the message-box panel.
#include "engine/core/GameObject.h"

class VoUnLockTitlePopup;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoUnLockTitlePopup* BuildUnLockTitlePopup(engine::Transform* popupRoot, int layer);
