#pragma once
// The table of gift levels: a few fixed gifts on the first pack and 100 coins at level index 59 of every pack.
// A scene singleton of "Play"; the director builds the table when it starts. The level select marks the cells of
// gift levels whose gift is not yet received. A gift can also be granted and marked received, and its kind read.
#include <string>
#include <utility>
#include <vector>

#include "foundation/SingletonVexBehaviour.h"

class VoGiftManager : public SingletonVexBehaviour<VoGiftManager> {
public:
    struct GiftLevel {
        int PackNum = 0;
        int LvNum = 0;
        std::string GiftType; // a wallet item id, "coin" or "heart"
        int Amount = 0;
    };
    static constexpr const char* PREFIX = "BTD_GIFT_";
    // The unlimited-heart period of a "heart" gift.
    static constexpr float kHeartGiftSeconds = 3600.0f;

    VoGiftManager();

    // Appends the coin gift at level index 59 for every pack of the loaded game data.
    static void Initialize();
    static bool IsGiftLevel(int packNum, int lvNum);
    // Whether the gift of that level was received: the preference key "BTD_GIFT_{pack}_{level}" exists (whatever
    // its value), or the game record's receivedGift holds "{pack}{level}". False for a level without a gift.
    static bool IsGiftReceived(int packNum, int lvNum);
    // Grants the level's gift ("coin" through the coin front, "heart" as one hour of unlimited hearts, any other
    // id to the wallet) after marking it received in both places. A level without a gift: a warning, nothing.
    static void GetGift(int packNum, int lvNum);
    // The level's gift type and amount; ("", 0) for a level without a gift.
    static std::pair<std::string, int> GetGiftInfo(int packNum, int lvNum);
    const std::vector<GiftLevel>& giftLevels() const { return giftLevelsForB; }

private:
    // The table's entry of that level, or null.
    static const GiftLevel* Find(int packNum, int lvNum);

    std::vector<GiftLevel> giftLevelsForB;
};
