#pragma once
// One entry of "StorePopup": coins for a rewarded advertisement, or a heart item paid with coins (a refill of the
// hearts, or an unlimited-heart period of one, three or seven days). Its kind, id, button and price are set by the
// layout; its button's tap is OnClickItem.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

class VoStoreItem : public engine::Behaviour {
public:
    // AD_HEART is a heart entry without an action.
    enum class Type { AD_COIN = 0, AD_HEART = 1, COIN = 2 };

    static constexpr int kAdCoinAmount = 50;
    static constexpr float kDimmedAlpha = 0.4f;
    // The heart items of COIN entries.
    static constexpr const char* kHeartRefill = "heart_refill";
    static constexpr const char* kHeartOneDay = "heart_1d";
    static constexpr const char* kHeartThreeDays = "heart_3d";
    static constexpr const char* kHeartSevenDays = "heart_7d";

    VoStoreItem() = default;
    VoStoreItem(const VoStoreItem&) = default;

    // AD_COIN: a rewarded advertisement, then "DailyRewardReceivePopup" with {COIN, 50}, and the 50 coins when it
    // closes (at once when it cannot open). COIN: the price, then the heart item; refused, taking nothing, when
    // the coins are short, the id is unknown, or the item adds hearts while the hearts are full.
    void OnClickItem();
    // The button's state: AD_COIN live; AD_HEART and "heart_refill" live exactly when the hearts are not full,
    // "heart_refill" also only until it is bought; other entries keep theirs.
    void SetUI();

    // Set by the layout.
    Type type = Type::COIN;
    std::string id;
    engine::Ref<engine::GameObject> btn;
    int price = 0;

private:
    void Activate(bool live);
    // Unlimited seconds of a period item, 0 for the refill, -1 for an unknown id.
    static float UnlimitedSeconds(const std::string& id);

    bool bought_ = false;
};
