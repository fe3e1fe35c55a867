/*
 * Resolves a pack and level number to one data level and converts it field by field. The root is
 * asked for afresh at each lookup, then the bounds-checked pack and level steps follow, and one
 * failing step ends in an empty result.
 */
#include "board_rules/data_source/DataLevelRecordSource.h"

#include <utility>

#include "data/schema/DataContainer.h"

namespace {
// Entry `index` of a holder list, or null when the list is absent or too short.
template <typename T> const T* EntryAt(const Data::HolderList<T>& list, int index) {
    // The sign test comes before the cast, which would turn -1 into a huge size_t; an entry that
    // is itself null also comes out as null.
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) {
        return nullptr;
    }
    return (*list)[static_cast<size_t>(index)].get();
}
} // namespace

DataLevelRecordSource::DataLevelRecordSource() : root([]() -> const Data::Root* { return DataContainer::Data(); }) {}

DataLevelRecordSource::DataLevelRecordSource(std::function<const Data::Root*()> rootSource)
    : root(std::move(rootSource)) {}

std::optional<LevelRecord> DataLevelRecordSource::GetLevelRecord(int packNum, int levelNum, bool isDaily) const {
    // Calling an empty std::function would throw, so a source built without one counts as having
    // no data.
    const Data::Root* data = root ? root() : nullptr;
    if (data == nullptr) {
        return std::nullopt;
    }
    const Data::Level* level = nullptr;
    if (isDaily) {
        if (const Data::DailyPack* pack = EntryAt(data->dailyPacks, packNum)) {
            level = EntryAt(pack->levels, levelNum);
        }
    } else if (const Data::Package* pack = EntryAt(data->packages, packNum)) {
        level = EntryAt(pack->levels, levelNum);
    }
    if (level == nullptr) {
        return std::nullopt;
    }
    return ToRecord(*level);
}

LevelRecord DataLevelRecordSource::ToRecord(const Data::Level& level) {
    LevelRecord record;
    record.tiles = Data::Items(level.tiles);
    record.tileSet = level.tileSet;
    record.spTileSet = Data::Items(level.spTileSet);
    record.missionTypes = level.missionTypes;
    record.missionAmounts = Data::Items(level.missionAmounts);
    record.starScores = level.starScores;
    record.author = level.author;
    return record;
}
