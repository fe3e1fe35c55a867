/*
 * Links one table row to the loaded game data and to the clear popup's event. The texts, the ID
 * and the goal go through DataLevel, which looks the level up anew at each call. While tracking, a
 * reported clear is matched with the row and raises the state; no separate flag is kept, as the
 * level's own clear count is the proof.
 */
#include "quests/catalogue/VoClearWendle.h"

#include "board_rules/Level.h"
#include "data/schema/DataContainer.h"
#include "foundation/AppConfig.h"
#include "play/VoClearPopupHandler.h"

namespace {

Data::Package* PackAt(int pack) {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || pack < 0)
        return nullptr;
    const auto& packs = Data::Items(root->packages);
    return static_cast<std::size_t>(pack) < packs.size() ? packs[static_cast<std::size_t>(pack)].get() : nullptr;
}

} // namespace

VoClearWendle::VoClearWendle(const ClearWendleRow& row) : row(row) {}

// Level numbers count from 1 and the list from 0: number 3 reads levels[2]. Numbers below 1 are
// refused first, since the cast to an unsigned index would wrap.
Data::Level* VoClearWendle::DataLevel() const {
    Data::Package* pack = PackAt(row.pack);
    if (pack == nullptr || row.levelNumber < 1)
        return nullptr;
    const auto& levels = Data::Items(pack->levels);
    const auto index = static_cast<std::size_t>(row.levelNumber - 1);
    return index < levels.size() ? levels[index].get() : nullptr;
}

std::string VoClearWendle::Description() const {
    if (DataLevel() == nullptr)
        return "";
    // PackAt needs no null check here: a level was found, so its pack exists.
    return "Clear level " + std::to_string(row.levelNumber) + " in " + PackAt(row.pack)->display + ".";
}

// The last ID is kept so that it survives a later loss of the level's data; before the first
// successful lookup it is empty.
std::string VoClearWendle::ID() const {
    if (DataLevel() != nullptr)
        lastID = "Clear" + PackAt(row.pack)->id + std::to_string(row.levelNumber);
    return lastID;
}

bool VoClearWendle::IsAchieved() const {
    Data::Level* level = DataLevel();
    return level != nullptr && level->record().clearCount > 0;
}

void VoClearWendle::BeginTracking() {
    VoClearPopupHandler::onClearedLevel +=
        engine::Delegate<const Level&>::Method(this, &VoClearWendle::OnClearedLevel, "OnClearedLevel");
}

void VoClearWendle::EndTracking() {
    VoClearPopupHandler::onClearedLevel -=
        engine::Delegate<const Level&>::Method(this, &VoClearWendle::OnClearedLevel, "OnClearedLevel");
}

void VoClearWendle::OnClearedLevel(const Level& level) {
    Data::Level* data = DataLevel();
    if (data == nullptr)
        return;
    // The count must already include this clear when the event is raised: the first clear reads 1,
    // a repeat reads 2 and changes nothing. The level reports a zero-based number, hence the minus
    // 1.
    if (data->record().clearCount == 1 && level.PackNumber() == row.pack && level.LevelNumber() == row.levelNumber - 1)
        SetState(Kelpwise::Quest::STATE::ACHIEVED);
}

void VoClearWendle::OnAchieved() {
    SetState(Kelpwise::Quest::STATE::ACHIEVED);
}

void VoClearWendle::OnEnable() {
    if (DataLevel() == nullptr) {
        AppConfig::LogWarning(std::string(row.className) + ".OnEnable : the game data holds no level " +
                              std::to_string(row.levelNumber) + " in pack " + std::to_string(row.pack) +
                              "; not registered");
        return;
    }
    // Reached only with the level present; registration depends on this base call.
    Kelpwise::Quest::Quest::OnEnable();
}
