/*
 * Draws the contents of a prize box as pairs of a prize type and a value. PickPrizes creates the
 * shared picker on first use and sends the level down the pack or the daily path. Both begin with
 * PickCoinAndItem, which loads the chance tables for this kind of clear before anything is drawn;
 * only the pack path goes on to a collectable. Chances are percentages compared with draws in
 * hundredths of a percent, so 30 becomes 3000. The tables are members of the one picker, and each
 * draw overwrites those of the draw before.
 */
#include "economy/RandomPrizePicker.h"

#include "data/schema/DataContainer.h"
#include "data/schema/Level.h"
#include "data/schema/Package.h"
#include "foundation/AppConfig.h"

#include <algorithm>

namespace {

// The count must already include the clear being rewarded: 1 means this clear was the first.
bool IsFirstClear(Data::Level* level) {
    return level->record().clearCount == 1;
}

} // namespace

std::unique_ptr<RandomPrizePicker>& RandomPrizePicker::Slot() {
    static std::unique_ptr<RandomPrizePicker> slot;
    return slot;
}

std::unique_ptr<engine::SystemRandom>& RandomPrizePicker::GeneratorSlot() {
    static std::unique_ptr<engine::SystemRandom> slot;
    return slot;
}

RandomPrizePicker* RandomPrizePicker::Instance() {
    return Slot().get();
}

// Destroys the picker and its generator, so pointers from Instance and references from Picker must
// not be kept across it. The next draw creates both afresh.
void RandomPrizePicker::ResetStatics() {
    Slot().reset();
    GeneratorSlot().reset();
}

engine::SystemRandom& RandomPrizePicker::Picker() {
    std::unique_ptr<engine::SystemRandom>& generator = GeneratorSlot();
    if (!generator)
        generator = engine::SystemRandom::Create();
    return *generator;
}

int RandomPrizePicker::Draw() {
    return Picker().Next(0, kDrawRange);
}

std::string RandomPrizePicker::GetItemNameByIndex(int index) {
    switch (index) {
    case 0:
        return "hint";
    case 1:
        return "shuffle";
    case 2:
        return "bomb";
    case 3:
        return "timer";
    default:
        return "";
    }
}

// A chance of 5 becomes 500, so a draw of 500 is included and one of 501 is not.
bool RandomPrizePicker::IsIncluded(float chance, int r) {
    return static_cast<int>(chance * 100.0f) >= r;
}

// Adds up the weights and returns the first place, counted from 1, whose running sum reaches r.
// With {60, 30, 10} and r = 7500 the sums are 6000 and 9000, giving 2. The result is 0 when no sum
// reaches r, as with an empty list.
int RandomPrizePicker::PickPosition(const std::vector<int>& weights, int r) {
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i] * 100;
        if (sum >= r)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Every id has the same share. With 3333 each and r = 5000 the sums are 3333 and 6666, so the
// second id is taken. An empty list, or a draw beyond the last sum, gives 0.
int RandomPrizePicker::PickCollectable(const std::vector<int>& ids, int r) const {
    // 33.33 x 100 in floats lands just under 3333; the share is meant to be 3333.
    const int share = static_cast<int>(static_cast<double>(collectionSelectChance) * 100.0 + 0.001);
    int sum = 0;
    for (int id : ids) {
        sum += share;
        if (sum >= r)
            return id;
    }
    return 0;
}

// Sets the tables for one of four cases. A place in coinChances is a number of coins, so a first
// pack clear gives 1, 2 or 3 coins at 30 percent each and 4 at 10. itemChances is not touched here
// and is the same for all cases.
void RandomPrizePicker::SwitchChances(bool isFirstClear, bool isDaily) {
    if (isFirstClear && !isDaily) {
        coinChance = 100.0f;
        itemChance = 10.0f;
        collectionChance = 100.0f;
        coinChances = {30, 30, 30, 10, 0, 0, 0, 0, 0, 0};
        collectableCountChances = {60, 30, 10};
    } else if (isFirstClear) {
        coinChance = 100.0f;
        itemChance = 10.0f;
        collectionChance = 0.0f;
        coinChances = {10, 20, 40, 20, 10, 0, 0, 0, 0, 0};
        collectableCountChances = {0, 0, 0};
    } else if (!isDaily) {
        coinChance = 30.0f;
        itemChance = 5.0f;
        collectionChance = 100.0f;
        coinChances = {60, 30, 10, 0, 0};
        collectableCountChances = {10, 60, 30};
    } else {
        coinChance = 100.0f;
        itemChance = 5.0f;
        collectionChance = 0.0f;
        coinChances = {60, 30, 10, 0, 0};
        collectableCountChances = {0, 0, 0};
    }
}

RandomPrizePicker::Prizes RandomPrizePicker::PickPrizes(Data::Package* pack, Data::Level* level, bool isDaily) {
    // Both paths read the level's record, so a null level has to stop here; the caller gets an
    // empty list.
    if (level == nullptr) {
        AppConfig::LogError("RandomPrizePicker: no level to draw for");
        return {};
    }
    if (!Slot())
        Slot() = std::make_unique<RandomPrizePicker>();
    return isDaily ? Slot()->PickDailyPrizesInternal(level, false, false)
                   : Slot()->PickPrizesInternal(pack, level, false, false);
}

RandomPrizePicker::Prizes RandomPrizePicker::TestPickPrizes(bool isDaily, bool forceTest, bool forceValue) {
    (void)forceTest;
    (void)forceValue;
    Data::Root* root = DataContainer::Data();
    if (root == nullptr)
        return {};
    if (isDaily) {
        const auto& packs = Data::Items(root->dailyPacks);
        if (packs.empty() || Data::Items(packs.front()->levels).empty())
            return {};
        return PickPrizes(nullptr, Data::Items(packs.front()->levels).front().get(), true);
    }
    const auto& packs = Data::Items(root->packages);
    if (packs.empty() || Data::Items(packs.front()->levels).empty())
        return {};
    return PickPrizes(packs.front().get(), Data::Items(packs.front()->levels).front().get(), false);
}

// Each kind takes one draw to decide whether it is given and, if so, a second for its value. The
// order of the draws therefore decides what a given generator sequence yields.
void RandomPrizePicker::PickCoinAndItem(Data::Level* level, bool isDaily, Prizes* prizes) {
    SwitchChances(IsFirstClear(level), isDaily);
    if (IsIncluded(coinChance, Draw()))
        prizes->emplace_back(static_cast<int>(PrizeType::COIN), PickPosition(coinChances, Draw()));
    // PickPosition counts from 1 and booster indices from 0, hence the subtraction; the lower
    // bound turns its "none" result of 0 into index 0 instead of -1.
    if (IsIncluded(itemChance, Draw()))
        prizes->emplace_back(static_cast<int>(PrizeType::ITEM), std::max(0, PickPosition(itemChances, Draw()) - 1));
}

RandomPrizePicker::Prizes RandomPrizePicker::PickPrizesInternal(Data::Package* pack, Data::Level* level,
                                                                bool /*forceTest*/, bool /*forceValue*/) {
    Prizes prizes;
    PickCoinAndItem(level, false, &prizes);
    // Uses the collectionChance that PickCoinAndItem has just set, so this test cannot move ahead
    // of that call.
    if (!IsIncluded(collectionChance, Draw()))
        return prizes;
    std::vector<int> ids;
    if (pack != nullptr) {
        const auto& collections = Data::Items(pack->collections);
        // A level index outside the pack's collections leaves ids empty, and PickCollectable then
        // answers 0, the first collectable.
        if (level->index >= 0 && static_cast<std::size_t>(level->index) < collections.size())
            ids = Data::Items(collections[static_cast<std::size_t>(level->index)].collection);
    }
    const int id = PickCollectable(ids, Draw());
    prizes.emplace_back(static_cast<int>(PrizeType::COLLECTABLE_0) + id, PickPosition(collectableCountChances, Draw()));
    return prizes;
}

RandomPrizePicker::Prizes RandomPrizePicker::PickDailyPrizesInternal(Data::Level* level, bool /*forceTest*/,
                                                                     bool /*forceValue*/) {
    Prizes prizes;
    // Daily levels have no collectables, so the draw ends with coin and item.
    PickCoinAndItem(level, true, &prizes);
    return prizes;
}
