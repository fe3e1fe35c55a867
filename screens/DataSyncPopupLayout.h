#pragma once
// The popup "DataSyncPopup", built in code: a panel with its "title", the phone ("phone") and the cloud ("cloud")
// side by side, each with its picture and two empty texts ("time", "stage"), the "arrow" between them, the
// buttons "btnSave", "btnLoad" (in one place, one shown at a time) and "btnLater", and a close button.
#include "engine/core/GameObject.h"

class DataSyncPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
DataSyncPopupHandler* BuildDataSyncPopup(engine::Transform* popupRoot, int layer);
