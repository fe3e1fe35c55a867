#pragma once
// The popup "ReadyPopup", built in code: the level's title, its three star places, the best score, a row of
// collectables and a row of mission cells on a page panel, with the play and close buttons; it slides in from
// below and out downwards like the message box.
#include "engine/core/GameObject.h"

class VoReadyPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive. The
// mission cells come from the pool template "MissionItem", which the popup registers when it fills them.
VoReadyPopupHandler* BuildReadyPopup(engine::Transform* popupRoot, int layer);
