#pragma once
// The popup "DataSyncConnectPopup", built in code: a panel titled "CLOUD SAVE" with the cloud, a notice, the
// button "btnConnect" and a close button.
#include "engine/core/GameObject.h"

class DataSyncConnectPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
DataSyncConnectPopupHandler* BuildDataSyncConnectPopup(engine::Transform* popupRoot, int layer);
