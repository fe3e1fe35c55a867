#include "economy/VoHeartManager.h"

#include <algorithm>

#include "data/Wallet.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"

void VoHeartManager::Initialize() {
    if (VoHeartManager* manager = Instance())
        manager->state = State::DEACTIVATED;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    if (prefs.GetInt(kFirstOpenKey, -1) == -1) {
        if (!Kelpwise::Wallet::IsValid()) {
            // Marking the first run without a wallet would lose the grant for good: it waits for a run with one.
            engine::Log::Error("VoHeartManager.Initialize: no wallet; the first-run hearts are granted later");
            return;
        }
        Kelpwise::Wallet::Gain(kHeartItem, kFirstRunHearts, "first_open");
        prefs.SetInt(kFirstOpenKey, 1);
        prefs.Save();
    }
}

int VoHeartManager::GetHeartCount() {
    return std::clamp(Kelpwise::Wallet::GetItemCount(kHeartItem), 0, MaxHeart);
}
