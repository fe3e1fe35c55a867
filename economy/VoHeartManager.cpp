#include "economy/VoHeartManager.h"

#include <algorithm>

#include "data/Wallet.h"
#include "engine/storage/PreferenceStore.h"

void VoHeartManager::Initialize() {
    if (VoHeartManager* manager = Instance())
        manager->state = State::DEACTIVATED;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    if (prefs.GetInt(kFirstOpenKey, -1) == -1) {
        Kelpwise::Wallet::Gain(kHeartItem, kFirstRunHearts, "first_open");
        prefs.SetInt(kFirstOpenKey, 1);
        prefs.Save();
    }
}

int VoHeartManager::GetHeartCount() {
    return std::clamp(Kelpwise::Wallet::GetItemCount(kHeartItem), 0, MaxHeart);
}
