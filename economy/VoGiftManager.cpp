/*
 * Keeps one in-memory table of gifts keyed by pack and level index, answers lookups in it and pays
 * its entries out. Initialize needs the game data loaded, because the coin rows depend on the
 * number of packs; until it has run, only the fixed rows of pack 0 can be found. Lookups by pack
 * and level go through Find. A receipt is recorded twice, as a preference key and in the game
 * record, and either one is enough to count as received.
 */
#include "economy/VoGiftManager.h"

#include "data/Wallet.h"
#include "data/schema/DataContainer.h"
#include "economy/VoCoinManager.h"
#include "economy/VoHeartManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveScope.h"
#include "foundation/AppConfig.h"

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
    // Appends to what the table already holds, so this must run once per instance. Three packs
    // give the rows (0, 59), (1, 59) and (2, 59).
    for (int p = 0; p < packCount; ++p) {
        manager->giftLevelsForB.push_back({p, 59, "coin", 100});
    }
}

const VoGiftManager::GiftLevel* VoGiftManager::Find(int packNum, int lvNum) {
    VoGiftManager* manager = Instance();
    if (manager == nullptr)
        return nullptr;
    // The first match wins. The returned pointer leads into the vector, so it holds only until the
    // table next grows.
    for (const GiftLevel& gift : manager->giftLevelsForB) {
        if (gift.PackNum == packNum && gift.LvNum == lvNum)
            return &gift;
    }
    return nullptr;
}

bool VoGiftManager::IsGiftLevel(int packNum, int lvNum) {
    return Find(packNum, lvNum) != nullptr;
}

bool VoGiftManager::IsGiftReceived(int packNum, int lvNum) {
    if (!IsGiftLevel(packNum, lvNum))
        return false;
    const std::string pack = std::to_string(packNum);
    const std::string level = std::to_string(lvNum);
    // Only the key's presence counts, since GetGift stores 0 under it. Pack 0, level 15 is looked
    // up as "BTD_GIFT_0_15" here and as "015" in the record below.
    if (engine::PreferenceStore::Instance().HasKey(PREFIX + pack + "_" + level))
        return true;
    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr || !root->gameData)
        return false;
    return root->gameData->record().receivedGift.contains(pack + level);
}

void VoGiftManager::GetGift(int packNum, int lvNum) {
    const GiftLevel* found = Find(packNum, lvNum);
    if (found == nullptr) {
        AppConfig::LogWarning("VoGiftManager.GetGift: no gift at pack " + std::to_string(packNum) + " level " +
                              std::to_string(lvNum));
        return;
    }
    // A copy, so the payment below does not depend on a pointer into the table.
    const GiftLevel gift = *found;
    const std::string pack = std::to_string(packNum);
    const std::string level = std::to_string(lvNum);

    // The marks and the payment reach the disk in one commit: the gift is given once, or not at all.
    engine::SaveScope claim;
    ::Data::Root* root = DataContainer::Data();
    // Without loaded game data the preference key alone records the receipt.
    if (root != nullptr && root->gameData) {
        auto& receivedGift = root->gameData->record().receivedGift;
        if (!receivedGift.contains(pack + level)) {
            receivedGift[pack + level] = true;
            root->gameData->SaveContext();
        }
    }
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.SetInt(PREFIX + pack + "_" + level, 0);

    // The heart branch ignores the amount: its period is fixed at 3600 seconds.
    if (gift.GiftType == VoCoinManager::kCoinItem)
        VoCoinManager::Add(gift.Amount, "game");
    else if (gift.GiftType == "heart")
        VoHeartManager::ActivateUnlimitedHeart(kHeartGiftSeconds);
    else
        Kelpwise::Wallet::Gain(gift.GiftType, gift.Amount);
    claim.Commit();
}

std::pair<std::string, int> VoGiftManager::GetGiftInfo(int packNum, int lvNum) {
    const GiftLevel* gift = Find(packNum, lvNum);
    return gift != nullptr ? std::pair{gift->GiftType, gift->Amount} : std::pair{std::string(), 0};
}
