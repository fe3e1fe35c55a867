#include "economy/VoGiftManager.h"

#include "data/schema/DataContainer.h"
#include "engine/storage/PreferenceStore.h"

#include <string>

VoGiftManager::VoGiftManager()
    : giftLevelsForB{
          {0, 2, "shuffle", 1}, {0, 8, "hint", 1}, {0, 11, "bomb", 1}, {0, 15, "heart", 1}, {0, 50, "timer", 1}} {}

void VoGiftManager::Initialize() {
    VoGiftManager* manager = Instance();
    ::Data::Root* root = DataContainer::Data();
    if (manager == nullptr || root == nullptr) {
        engine::Log::Error("VoGiftManager.Initialize: no game data");
        return;
    }
    const int packCount = static_cast<int>(::Data::Items(root->packages).size());
    for (int p = 0; p < packCount; ++p) {
        manager->giftLevelsForB.push_back({p, 59, "coin", 100});
    }
}

bool VoGiftManager::IsGiftLevel(int packNum, int lvNum) {
    VoGiftManager* manager = Instance();
    if (manager == nullptr)
        return false;
    for (const GiftLevel& gift : manager->giftLevelsForB) {
        if (gift.PackNum == packNum && gift.LvNum == lvNum)
            return true;
    }
    return false;
}

bool VoGiftManager::IsGiftReceived(int packNum, int lvNum) {
    if (!IsGiftLevel(packNum, lvNum))
        return false;
    const std::string pack = std::to_string(packNum);
    const std::string level = std::to_string(lvNum);
    if (engine::PreferenceStore::Instance().HasKey(PREFIX + pack + "_" + level))
        return true;
    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr || !root->gameData)
        return false;
    return root->gameData->record().receivedGift.contains(pack + level);
}
