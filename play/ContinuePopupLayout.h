#pragma once
// The continue offer, built in code: a panel with the title, the description, the picture of the booster it
// offers, the use button of a paid offer, the free button of a tutorial offer and the give-up button. The same tree
// serves "ContinueAsetPopup" and "ContinuePopup".
#include "engine/core/GameObject.h"

#include <string>

class VoContinuePopupHandler;

// Builds the member `name` under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoContinuePopupHandler* BuildContinuePopup(engine::Transform* popupRoot, int layer, const std::string& name);
