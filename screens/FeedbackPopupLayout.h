#pragma once
// The popup "FeedbackPopup", built in code: a question, a "SURE" button and a close button on the message-box panel.
#include "engine/core/GameObject.h"

class VoFeedbackPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
VoFeedbackPopupHandler* BuildFeedbackPopup(engine::Transform* popupRoot, int layer);
