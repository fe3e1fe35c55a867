#pragma once
// The popup "ClearPopup", built in code: the level's title and its three star marks over the result panel
// `uiRoot`, which holds the score and the answer buttons of both layouts (pack level: "Next", "Replay" and the
// close button; daily level: "Close" and "Replay"). The panel starts hidden; the handler shows it when the star
// sequence ends.
#include "engine/core/GameObject.h"

class VoClearPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoClearPopupHandler* BuildClearPopup(engine::Transform* popupRoot, int layer);
