#pragma once
// The popup "CollectionHelpPopup" built in code: how the collections work, with its close and OK buttons.
#include "engine/core/GameObject.h"

class VoCollectionHelpPopupHandler;

// Builds the member under the popup root on `layer`, inactive.
VoCollectionHelpPopupHandler* BuildCollectionHelpPopup(engine::Transform* popupRoot, int layer);
