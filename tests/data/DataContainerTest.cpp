/*
 * Checks how the container finds, loads, keeps and replaces the game data root, how LevelSetRoot
 * switches between data sets, and how the startup check judges a file. The tests write small asset
 * files, then follow the root pointer, the postfix and the log. The postfix selects the file, the
 * first access loads it, and a reload swaps the tree only once the new one has been read. The
 * container and LevelSetRoot are shared state, so a test that runs several cases resets them for
 * each one.
 */
#include "data/schema/DataContainer.h"

#include <gtest/gtest.h>

#include "data/schema/DataCheck.h"
#include "data/schema/LevelSetRoot.h"
#include "engine/core/GameObject.h"
#include "engine/storage/ResourceChecksum.h"
#include "tests/data/DataFixture.h"

namespace {

using datatest::DataTest;
using datatest::SmallRoot;
using engine::LogLevel;

class DataContainerTest : public DataTest {};

// Returns a mutable level, since the reload test changes its record.
Data::Level& FirstLevel(Data::Root& root) { return *(*(*root.packages)[0]->levels)[0]; }

TEST_F(DataContainerTest, WithoutAPostfixTheTypeNameFileIsReadAndTimed) {
    WriteAsset("Data.Root.bin", SmallRoot().Bytes());
    EXPECT_EQ(DataContainer::FileName(), "Data.Root.bin");
    Data::Root* root = DataContainer::Data();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(FirstLevel(*root).key, "lv_a_0");
    EXPECT_TRUE(Logged(LogLevel::Info, "Data.Root. Binary Loading done - "));
    // The same pointer proves that the second access did not build a new tree.
    EXPECT_EQ(DataContainer::Data(), root); // kept, not read again
}

TEST_F(DataContainerTest, ThePostfixNamesTheFileAndIsLogged) {
    DataContainer::SetPostfix("MASTER");
    EXPECT_TRUE(Logged(LogLevel::Info, "DataContainer.SetPostfix : MASTER"));
    EXPECT_EQ(DataContainer::GetPostfix(), "MASTER");
    WriteAsset("Data.Root.MASTER.bin", SmallRoot("m").Bytes());
    ASSERT_NE(DataContainer::Data(), nullptr);
    EXPECT_EQ(DataContainer::Data()->gameData->key, "game_m");
    EXPECT_TRUE(Logged(LogLevel::Info, "Data.Root.MASTER Binary Loading done - "));
}

// Goes through a missing file, a broken file and a good one. A failure is not remembered, so the
// third access succeeds without any reset.
TEST_F(DataContainerTest, AFailedLoadLeavesNoRootAndTheNextAccessTriesAgain) {
    EXPECT_EQ(DataContainer::Data(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Data.Root.bin"));
    // The byte is the header of field 1 as a varint, and the value that should follow is not
    // there.
    WriteAsset("Data.Root.bin", "\x08"); // a truncated varint
    EXPECT_EQ(DataContainer::Data(), nullptr);
    WriteAsset("Data.Root.bin", SmallRoot().Bytes());
    EXPECT_NE(DataContainer::Data(), nullptr);
}

TEST_F(DataContainerTest, AReloadSavesLoadedRecordsFirstAndKeepsTheOldTreeAlive) {
    WriteAsset("Data.Root.bin", SmallRoot().Bytes());
    // This reference points into the tree that the reload replaces. It stays usable because the
    // container holds on to the retired tree.
    Data::Level& old = FirstLevel(*DataContainer::Data());
    old.record().isOpened = true; // changed but not saved by its owner
    // The old records must be saved before the fresh ones are read, otherwise the change to
    // isOpened would be lost with the swap.
    ASSERT_TRUE(DataContainer::Reload());
    Data::Level& fresh = FirstLevel(*DataContainer::Data());
    EXPECT_NE(&fresh, &old);
    EXPECT_TRUE(fresh.record().isOpened);
    EXPECT_EQ(old.key, "lv_a_0"); // the retired tree is still there
}

TEST_F(DataContainerTest, AFailedReloadKeepsTheRootAndItsHolders) {
    WriteAsset("Data.Root.bin", SmallRoot().Bytes());
    Data::Root* root = DataContainer::Data();
    // Taken after the load, so a failed reload that dropped holders or left extra ones behind
    // would show up as a different count.
    const std::size_t holders = ContextPool::Count();
    RemoveAsset("Data.Root.bin");
    EXPECT_FALSE(DataContainer::Reload());
    EXPECT_EQ(DataContainer::Data(), root);
    EXPECT_EQ(ContextPool::Count(), holders);
}

TEST_F(DataContainerTest, ToggleMovesToTheNextShippedSet) {
    WriteAsset("Data.Root.MASTER.bin", SmallRoot("m").Bytes());
    WriteAsset("Data.Root.UX_A.bin", SmallRoot("ua").Bytes());
    WriteAsset("Data.Root.UX_B.bin", SmallRoot("ub").Bytes());
    struct Case {
        const char* from;
        const char* to;
        const char* gameKey; // of the root in use afterwards; nullptr when nothing was loaded
    };
    // The first case moves one step along the list, the second wraps from the last set to the
    // first, and the third starts from a name that is not in the list and stays where it is.
    const Case cases[] = {
        {"MASTER", "UX_A", "game_ua"},
        {"UX_B", "MASTER", "game_m"},
        {"OTHER", "OTHER", nullptr},
    };
    for (const Case& c : cases) {
        // Clears the root, the engine objects and the LevelSetRoot instance, so no case starts
        // with what the one before it loaded.
        DataContainer::Reset();
        engine::Engine::Reset();
        LevelSetRoot::ResetInstance();
        auto* sets = engine::GameObject::Create("LevelSetRoot")->AddComponent<LevelSetRoot>();
        sets->LevelSets = {{"MASTER", 1}, {"UX_A", 1}, {"UX_B", 1}};
        DataContainer::SetPostfix(c.from);
        bool completed = false;
        sets->Toggle([&] { completed = true; });
        // The callback runs in the third case too, so a caller waiting for it is not left hanging
        // when there is no set to move to.
        EXPECT_TRUE(completed) << c.from;
        EXPECT_EQ(DataContainer::GetPostfix(), c.to) << c.from;
        if (c.gameKey) {
            ASSERT_NE(DataContainer::Data(), nullptr) << c.from;
            EXPECT_EQ(DataContainer::Data()->gameData->key, c.gameKey) << c.from;
        }
        EXPECT_EQ(sets->DataSetTotal(), 3);
    }
}

TEST_F(DataContainerTest, ToggleToASetThatIsNotShippedKeepsTheDataInUse) {
    WriteAsset("Data.Root.MASTER.bin", SmallRoot("m").Bytes());
    auto* sets = engine::GameObject::Create("LevelSetRoot")->AddComponent<LevelSetRoot>();
    // UX_A is listed, but no file is written for it, so the switch fails when it tries to load.
    sets->LevelSets = {{"MASTER", 1}, {"UX_A", 1}};
    DataContainer::SetPostfix("MASTER");
    // Loads MASTER first, so there is a root in use that the failed switch could damage.
    Data::Root* root = DataContainer::Data();
    sets->Toggle();
    // The postfix must go back along with the data; otherwise a later load would look for the file
    // that does not exist.
    EXPECT_EQ(DataContainer::GetPostfix(), "MASTER");
    EXPECT_EQ(DataContainer::Data(), root);
    EXPECT_TRUE(Logged(LogLevel::Error, "UX_A"));
}

// Walks through three obstacles in the order the check meets them: no data file, no checksum file,
// and contents that break a rule.
TEST_F(DataContainerTest, TheStartupCheckRefusesAMissingOrBrokenFileWithOneError) {
    DataContainer::SetPostfix("MASTER");
    std::string message;
    EXPECT_FALSE(DataCheck::VerifyAtStartup(&message));
    EXPECT_NE(message.find("Data.Root.MASTER.bin"), std::string::npos);
    EXPECT_TRUE(Logged(LogLevel::Error, "The game data file Data.Root.MASTER.bin is not usable: it is missing"));

    const std::string bytes = SmallRoot().Bytes(); // one daily pack instead of twelve
    WriteAsset("Data.Root.MASTER.bin", bytes);
    // Forgets the lines of the previous step, so the next match can come only from this call.
    lines.clear();
    EXPECT_FALSE(DataCheck::VerifyAtStartup());
    EXPECT_TRUE(Logged(LogLevel::Error, "The game data file Data.Root.MASTER.bin is not usable: its checksum file "
                                        "Data.Root.MASTER.bin.sha256 is missing"));

    // The checksum is made from the very bytes written above, so this step passes and the check
    // gets as far as the contents.
    WriteAsset("Data.Root.MASTER.bin.sha256",
               engine::ResourceChecksum::FileText("Data.Root.MASTER.bin",
                                                  {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    lines.clear();
    EXPECT_FALSE(DataCheck::VerifyAtStartup());
    EXPECT_TRUE(Logged(LogLevel::Error, "dailyPacks has 1 packs, not 12"));
}

} // namespace
