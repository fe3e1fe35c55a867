#pragma once
// A level-clear achievement: the first clear of one level of one pack earns 5 coins. One class serves the whole
// family; each instance stands for one row of the table and carries that row's achievement name, used as its
// object's name and in its log texts.
//
// The texts and the met goal are read from the loaded game data each time. When the row's pack or level is
// missing (another data set was loaded), enabling warns once and does not register, and the reads answer neutrally:
// no description, goal not met, the last ID computed, and a clear changes nothing.
#include <string>

#include "quests/RiZadezadQuest.h"
#include "quests/catalogue/ClearWendleTable.h"

namespace Data {
class Level;
}
class Level;

class VoClearWendle : public RiZadezadQuest {
public:
    explicit VoClearWendle(const ClearWendleRow& row);
    VoClearWendle(const VoClearWendle&) = default;

    const ClearWendleRow& Row() const { return row; }
    std::string FullTypeName() const override { return row.className; }

    int GroupIndex() const override { return row.pack + 1; }
    int Index() const override { return row.index; }
    std::string Title() const override { return row.title; }
    // "Clear level N in <the pack's display text>."
    std::string Description() const override;
    std::string RewardItemName() const override { return "coin"; }
    int RewardCount() const override { return 5; }
    // "Clear" + the pack's id + the level number.
    std::string ID() const override;
    // The level's saved clear count is above 0.
    bool IsAchieved() const override;
    void BeginTracking() override;
    void EndTracking() override;
    std::string GetProgress() const override { return IsAchieved() ? "1/1" : "0/1"; }

    // The clear popup's report: the first clear of this very level achieves the quest.
    void OnClearedLevel(const Level& level);
    // Kept for the catalogue's shape; nothing calls it.
    void OnAchieved();

protected:
    void OnEnable() override;

private:
    // The row's level in the loaded game data, or null.
    Data::Level* DataLevel() const;

    ClearWendleRow row;
    mutable std::string lastID;
};
