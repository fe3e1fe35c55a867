#pragma once
// The table of gift levels: a few fixed gifts on the first pack and 100 coins at level index 59 of every pack.
// A scene singleton of "Play"; the director builds the table when it starts. The level select marks the cells of
// gift levels whose gift is not yet received; granting a gift comes with the gift screens.
#include <string>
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

    VoGiftManager();

    // Appends the coin gift at level index 59 for every pack of the loaded game data.
    static void Initialize();
    static bool IsGiftLevel(int packNum, int lvNum);
    // Whether the gift of that level was received: the preference key "BTD_GIFT_{pack}_{level}" exists (whatever
    // its value), or the game record's receivedGift holds "{pack}{level}". False for a level without a gift.
    static bool IsGiftReceived(int packNum, int lvNum);
    const std::vector<GiftLevel>& giftLevels() const { return giftLevelsForB; }

private:
    std::vector<GiftLevel> giftLevelsForB;
};
