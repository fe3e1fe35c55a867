#pragma once
// What one prize box of the clear popup holds: some coins, perhaps one booster, and on pack levels some pieces of one
// of the level's collectables. The odds depend on whether the level is cleared for the first time (its saved
// clearCount is exactly 1) and on whether it is a daily level.
//
// Every number of a draw is an r from 0 to 9999 taken from one shared generator (Picker), made once from
// engine::SystemRandom::Create(), so numbers drawn in the same instant differ; tests replay a draw through
// SystemRandom::SetSeeder before the generator is made (ResetStatics drops it).
#include "engine/core/SystemRandom.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Data {
class Package;
class Level;
} // namespace Data

class RandomPrizePicker {
public:
    enum class PrizeType {
        COIN = 99,
        ITEM = 98,
        COLLECTABLE_0 = 10,
        COLLECTABLE_1 = 11,
        COLLECTABLE_2 = 12,
        COLLECTABLE_3 = 13
    };
    // Prize key (a PrizeType value) to its value, in the order the entries were added: coins, booster, collectable.
    using Prizes = std::vector<std::pair<int, int>>;

    // The draw takes numbers from 0 to kDrawRange - 1.
    static constexpr int kDrawRange = 10000;

    float coinChance = 0.0f;
    float itemChance = 0.0f;
    float collectionChance = 0.0f;
    std::vector<int> coinChances;
    std::vector<int> itemChances{30, 20, 20, 30};
    float collectionSelectChance = 33.33f;
    std::vector<int> collectableCountChances;

    // The prizes of one box; `pack` is null for a daily level. A missing level draws nothing (an error line).
    static Prizes PickPrizes(Data::Package* pack, Data::Level* level, bool isDaily);
    // 0 "hint", 1 "shuffle", 2 "bomb", 3 "timer"; "" for any other index.
    static std::string GetItemNameByIndex(int index);
    // The shared generator, made on first use.
    static engine::SystemRandom& Picker();
    // Draws for the first level of the first daily pack or of the first pack; nothing calls it.
    static Prizes TestPickPrizes(bool isDaily, bool forceTest, bool forceValue);

    // The steps of a draw, given its r. A chance of c percent includes r when int(c x 100) >= r.
    static bool IsIncluded(float chance, int r);
    // The first 1-based position whose running sum of weight x 100 is at least r; 0 when the list ends first.
    static int PickPosition(const std::vector<int>& weights, int r);
    // The first id whose running sum of int(collectionSelectChance x 100) is at least r; 0 when the list ends first.
    int PickCollectable(const std::vector<int>& ids, int r) const;

    // The chance set of a pack or daily level at its first or a repeat clear.
    void SwitchChances(bool isFirstClear, bool isDaily);

    // The shared instance (made by the first draw) and the generator; null when not made yet.
    static RandomPrizePicker* Instance();
    // Drops the shared instance and the generator; for tests.
    static void ResetStatics();

private:
    Prizes PickPrizesInternal(Data::Package* pack, Data::Level* level, bool forceTest, bool forceValue);
    Prizes PickDailyPrizesInternal(Data::Level* level, bool forceTest, bool forceValue);
    // Steps 1 to 3 of both draws: the chance set, coins and booster.
    void PickCoinAndItem(Data::Level* level, bool isDaily, Prizes* prizes);
    static int Draw();

    static std::unique_ptr<RandomPrizePicker>& Slot();
    static std::unique_ptr<engine::SystemRandom>& GeneratorSlot();
};
