#pragma once
// The popup "PackageClearPopup", built in code: a star, the congratulation, an "OK" button and a close button on
// the message-box panel.
#include "engine/core/GameObject.h"

class VoPackageClearPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoPackageClearPopupHandler* BuildPackageClearPopup(engine::Transform* popupRoot, int layer);
