#pragma once
// The popup "DataSyncSaveLoadPopup", built in code: a panel titled "SAVE & LOAD" with the buttons "btnSave",
// "btnLoad" and "btnDisconnect" and a close button.
#include "engine/core/GameObject.h"

class DataSyncSaveLoadPopupHandler;

// Builds the member under the popup root on `layer` (the popup's camera draws that layer only), inactive.
DataSyncSaveLoadPopupHandler* BuildDataSyncSaveLoadPopup(engine::Transform* popupRoot, int layer);
