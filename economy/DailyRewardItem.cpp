#include "economy/DailyRewardItem.h"

std::string DailyRewardItem::ImageName() const {
    if (type == RewardType::BOMB)
        return kBombImageName;
    const engine::Sprite* sprite = itemImage.Get();
    return sprite != nullptr ? sprite->spriteName() : std::string();
}
