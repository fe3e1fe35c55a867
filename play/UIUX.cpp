/*
 * Stores each used-up offer as the int 1 under its own key and keeps the object alive across scene
 * loads.
 */
#include "play/UIUX.h"

#include "engine/storage/PreferenceStore.h"

namespace {
void StoreUsedUp(const char* key, bool value) {
    if (!value)
        engine::PreferenceStore::Instance().SetInt(key, 1);
}
} // namespace

void UIUX::SetFreeContinueUser(bool value) {
    StoreUsedUp(kFreeContinueKey, value);
}

void UIUX::SetFreeFailBoosterUser(bool value) {
    StoreUsedUp(kFreeFailBoosterKey, value);
}

void UIUX::Start() {
    engine::DontDestroyOnLoad(gameObject());
}
