/*
 * Turns a reward's kind into its picture and its payment. Both switches list the kinds without a
 * default, so a new kind needs a case in each: until it has one, IconName gives null for it and
 * GrantReward pays nothing.
 */
#include "economy/DailyRewardItem.h"

#include "data/Wallet.h"
#include "economy/VoCoinManager.h"

std::string DailyRewardItem::ImageName() const {
    // Tested before the sprite is looked at, so a bomb cell gives its name even when no picture is
    // set.
    if (type == RewardType::BOMB)
        return kBombImageName;
    const engine::Sprite* sprite = itemImage.Get();
    return sprite != nullptr ? sprite->spriteName() : std::string();
}

const char* DailyRewardItem::IconName(RewardType kind) {
    switch (kind) {
    case RewardType::COIN:
        return "icon_top_coin";
    case RewardType::HINT:
        return "icon_props_hint";
    case RewardType::SHUFFLE:
        return "icon_props_shuffle";
    case RewardType::BOMB:
        return kBombImageName;
    case RewardType::TIMER:
        return "icon_props_timer";
    }
    return nullptr;
}

void DailyRewardItem::GrantReward(RewardType kind, int amount) {
    switch (kind) {
    case RewardType::COIN:
        VoCoinManager::Add(amount, "game");
        break;
    case RewardType::HINT:
        Kelpwise::Wallet::Gain("hint", amount);
        break;
    case RewardType::SHUFFLE:
        Kelpwise::Wallet::Gain("shuffle", amount);
        break;
    case RewardType::BOMB:
        Kelpwise::Wallet::Gain("bomb", amount);
        break;
    case RewardType::TIMER:
        Kelpwise::Wallet::Gain("timer", amount);
        break;
    }
}
