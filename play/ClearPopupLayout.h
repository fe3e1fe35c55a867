#pragma once
// The popup "ClearPopup", built in code: the level's title and its three star marks (with the star animation and
// the falling flowers) over the result panel `uiRoot`, which holds the score, the collectable rows, the four prize
// boxes, the coin counter where the prizes are gathered, and the answer buttons of both layouts (pack level: the
// reward button, "Next" and the close button; daily level: "Close" and "Replay"). The mascot's root lies beside the
// title. The panel starts hidden; the handler shows it when the star sequence ends.
#include "engine/core/GameObject.h"

class VoClearPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive. The prize
// box templates are registered here when they are not yet.
VoClearPopupHandler* BuildClearPopup(engine::Transform* popupRoot, int layer);
