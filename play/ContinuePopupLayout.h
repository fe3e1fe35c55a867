#pragma once
// The continue offer, built in code: a panel with the title, the description, the picture of the booster it
// offers with the heart information, the buttons of a paid offer (use; or coins and a video; give up), the free
// button of a tutorial offer, and over the panel, where the play screen shows them, the place of the mission row's
// copy and the run-out clock. The same tree serves "ContinueAsetPopup" and "ContinuePopup".
#include "engine/core/GameObject.h"

#include <string>

class VoContinuePopupHandler;

// Builds the member `name` under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoContinuePopupHandler* BuildContinuePopup(engine::Transform* popupRoot, int layer, const std::string& name);
