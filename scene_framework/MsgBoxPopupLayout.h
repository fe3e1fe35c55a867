#pragma once
// The message box "MsgBoxPopup", built in code: a dimmed backdrop, the panel with the text, and the OK, cancel and
// close buttons bound to VoMsgBoxPopupHandler; the panel slides in from below and out downwards (PopupAnimation).
#include "engine/core/GameObject.h"

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only).
engine::GameObject* BuildMsgBoxPopup(engine::Transform* popupRoot, int layer);
