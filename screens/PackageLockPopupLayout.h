#pragma once
// The popup "PackageLockPopup", built in code: a padlock, the message, an "OK" button and a close button on the
// message-box panel.
#include "engine/core/GameObject.h"

class VoPackageLockPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoPackageLockPopupHandler* BuildPackageLockPopup(engine::Transform* popupRoot, int layer);
