// What the level check says of a pack's stars, read from the saved level records.
#include <memory>
#include <string>
#include <vector>

#include "app/LevelsCheck.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Root.h"
#include "tests/app/AppFixture.h"

namespace {

// The table of cases writes stars and open flags straight into the in-memory level records of pack
// 2, then compares the line that LevelsCheck::StarsReach gives for them. Levels and Record hand
// out references into the shared DataContainer, so whatever one case sets stays until it is reset.
class LevelsCheckTest : public AppFixture {
protected:
    static const std::vector<std::unique_ptr<Data::Level>>& Levels(int pack) {
        return Data::Items(Data::Items(DataContainer::Data()->packages)[static_cast<std::size_t>(pack)]->levels);
    }
    // Neither index is checked, so the pack and level must exist.
    static Data::LevelRecord& Record(int pack, int level) {
        return Levels(pack)[static_cast<std::size_t>(level)]->record();
    }
};

TEST_F(LevelsCheckTest, TheStarsLineTellsOfThePacksFurthestLevelWithStars) {
    struct Level {
        int index, stars;
        bool opened;
    };
    struct Case {
        const char* name;
        std::vector<Level> levels;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"no stars, though levels are open", {{0, 0, true}, {1, 0, true}}, ""},
        {"the next level open", {{0, 3, true}, {1, 0, true}}, "level 0 has 3 stars; level 1 is open"},
        // The furthest level counts, not the best one; a cleared level whose next one is still shut says so.
        {"the next level locked",
         {{2, 3, true}, {3, 1, true}, {4, 0, false}},
         "level 3 has 1 stars; level 4 is locked"},
        {"the pack's last level", {{5, 2, true}, {59, 2, true}}, "level 59 has 2 stars"},
    };
    // Index 59 is the last level only in a pack of 60, and that case expects no word about a next
    // level.
    ASSERT_EQ(Levels(2).size(), 60u);
    for (const Case& c : cases) {
        // Blank records keep the stars of the case before from counting; pack 1 is cleared too,
        // since its line must stay empty.
        for (int pack : {1, 2})
            for (const auto& level : Levels(pack))
                level->record() = Data::LevelRecord{};
        for (const Level& level : c.levels) {
            Record(2, level.index).earnedStar = level.stars;
            Record(2, level.index).isOpened = level.opened;
        }
        EXPECT_EQ(LevelsCheck::StarsReach(2), c.line) << c.name;
        EXPECT_EQ(LevelsCheck::StarsReach(1), "") << c.name << ": another pack's stars";
    }
    EXPECT_EQ(LevelsCheck::StarsReach(10), "") << "a pack the data does not have";
}

} // namespace
