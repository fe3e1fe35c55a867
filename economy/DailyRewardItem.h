#pragma once
// One day's cell of "DailyRewardPopup": the reward's kind and amount, its picture, and the mark laid over it once
// the day has passed. The kinds are shared by everything that hands out a reward: the store, the reward-received
// popup, the prize wheel and the achievement claims.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <string>

class DailyRewardItem : public engine::Behaviour {
public:
    // COIN goes through VoCoinManager; the others are the wallet items "hint", "shuffle", "bomb" and "timer".
    enum class RewardType { COIN = 0, HINT = 1, SHUFFLE = 2, BOMB = 3, TIMER = 4 };
    enum class State { NOT_YET = 0, CLAIMED = 1, NOT_CLAIMED = 2 };

    // The picture name that stands for a bomb wherever a reward is shown, whatever this cell's own sprite is.
    static constexpr const char* kBombImageName = "icon_props_bomb";

    DailyRewardItem() = default;
    DailyRewardItem(const DailyRewardItem&) = default;

    RewardType Type() const { return type; }
    int Amount() const { return amount; }
    int Index() const { return index; }
    engine::Sprite* GetSprite() const { return itemImage.Get(); }
    // kBombImageName for a bomb; otherwise the current frame name of the cell's picture ("" without one).
    std::string ImageName() const;

    // The frame of the economy atlas that pictures `kind` ("icon_top_coin", "icon_props_hint", ...); null for a kind
    // outside the enum.
    static const char* IconName(RewardType kind);
    // Pays `amount` of `kind`: coins through VoCoinManager with the label "game", a booster straight into the
    // wallet; a kind outside the enum pays nothing.
    static void GrantReward(RewardType kind, int amount);

    // Set by the layout.
    RewardType type = RewardType::COIN;
    int amount = 0;
    engine::Ref<engine::Sprite> itemImage;
    engine::Ref<engine::Sprite> claimCheck;
    int index = 0;
};
