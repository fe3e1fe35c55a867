/*
 * Drives the outfit collection scene through scene changes, taps and frames, and checks its rows,
 * claims, scroll window and help popup. The fixture builds the scene and the popup under the play
 * fixture's roots, next to a fake level scene that writes its entries into a shared trace. Tests
 * set the pack records first and enter the scene afterwards, because an entry is what brings the
 * records onto the rows. A claim is then followed from the row to the outfit and pack records, the
 * saved store, the claim listeners, analytics and sound. Static state is reset on both sides of a
 * test.
 */
#include "tests/platform/PlatformFixture.h"
#include "tests/play/PlayFixture.h"
#include "tests/screens/ScreenFakes.h"
#include "tests/support/DiskStore.h"

#include "board_view/ThemeManager.h"
#include "data/schema/CharacterItem.h"
#include "data/schema/GameData.h"
#include "data/schema/Package.h"
#include "engine/audio/Audio.h"
#include "engine/services/Analytics.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/ScrollableArea.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaCoroutine.h"
#include "platform/FirebaseConfig.h"
#include "platform/FirebaseControl.h"
#include "screens/CollectionHelpPopupLayout.h"
#include "screens/CollectionSceneItem.h"
#include "screens/CollectionSceneLayout.h"
#include "screens/VoCollectionHelpPopupHandler.h"
#include "screens/VoCollectionSceneHandler.h"

#include <string>
#include <vector>

namespace {

using namespace screentest;

class VoCollectionSceneHandlerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Comes before anything is built, so the scene, its pool and its sounds start without
        // leftovers from a test that ran earlier in the same process.
        ResetStatics();
        AddFake<FakeScene>("LevelScene", gameRoot, 9, trace);
        engine::GameObject::Create("Themes")->AddComponent<ThemeManager>()->BuildThemes();
        handler = BuildCollectionScene(gameRoot->transform(), 8);
        BuildCollectionHelpPopup(popupRoot->transform(), 10);
        // The help popup's first showing has its own test.
        DataContainer::Data()->gameData->record().isFirstCollectionScene = false;
    }
    void TearDown() override {
        // The base fixture was set up first and is torn down last, after the statics and the theme
        // manager that were put on top of it.
        ResetStatics();
        ThemeManager::ResetInstance();
        PlayFixture::TearDown();
    }
    static void ResetStatics() {
        VoCollectionSceneHandler::ResetStatics();
        VoKWPool::ResetInstance();
        ZendaCoroutine::ResetInstance();
        ResetPlatformStatics();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
    }
    // Returns a reference into the loaded data, so a change made by a test is what the scene
    // reads. The index counts unpublished packs too and can differ from a row's place in
    // collectionItems.
    static Data::Package& Pack(std::size_t index) { return *Data::Items(DataContainer::Data()->packages)[index]; }
    static std::size_t PackCount() { return Data::Items(DataContainer::Data()->packages).size(); }
    // Goes by way of the level scene, so a repeated call leaves the collection and truly enters it
    // again instead of asking for the scene that is already current. The frames give the entry
    // time to run before a test looks at the rows.
    void Enter(const engine::Variant& param = {}) {
        VoScene::ChangeTo("LevelScene");
        VoScene::ChangeTo("CollectionScene", param);
        Frames(3);
    }
    // A world position, read at the moment of the call because the rows move with the scroll;
    // DesignScreen turns it into the point that Tap takes.
    static engine::Vector3 ClaimButton(CollectionSceneItem* row) { return row->claimBtnRoot->transform()->position(); }
    VoCollectionSceneHandler* handler = nullptr;
    // One string for each entry of the fake level scene, its name followed by the parameter, as in
    // "LevelScene:{3,12}".
    std::vector<std::string> trace;
};

TEST_F(VoCollectionSceneHandlerTest, BackReturnsToTheLevelSelectWithTheParameterOfTheLastArrayEntry) {
    struct Case {
        engine::Variant param;
        const char* entered;
    };
    // The order matters: the last case passes no array and expects the {0,0} left behind by the
    // case before it.
    const Case cases[] = {
        {engine::VariantArray{3, 12}, "LevelScene:{3,12}"},
        {engine::VariantArray{0, 0}, "LevelScene:{0,0}"},
        // No array: the parameter of the previous visit is handed back.
        {engine::Variant(), "LevelScene:{0,0}"},
    };
    for (const Case& c : cases) {
        VoScene::ChangeTo("LevelScene");
        VoScene::ChangeTo("CollectionScene", c.param);
        // Drops the entry made on the way in, so that only the one caused by the back button is
        // compared.
        trace.clear();
        Tap(DesignScreen(handler->transform()->Find("btnBack")->position()));
        EXPECT_EQ(trace, std::vector<std::string>{c.entered}) << Show(c.param);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    }
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoCollectionSceneHandlerTest, OneRowPerPublishedPackDownFromEightWhileTheScrollCountsEveryPack) {
    // With the second pack hidden there must still be a published candidate behind it, or a gap in
    // the rows could not show.
    ASSERT_GE(PackCount(), 3u);
    Pack(1).isPublished = false;
    Enter();
    std::vector<int> packs;
    // Rows are spaced by their place in the list, not by pack index. With pack 1 hidden, pack 2 is
    // expected in row 1 at y = 8 - 4.5 = 3.5, with no hole where pack 1 would have been.
    for (std::size_t k = 0; k < handler->collectionItems.size(); ++k) {
        CollectionSceneItem* row = handler->collectionItems[k].Get();
        packs.push_back(row->PackIndex());
        EXPECT_EQ(row->transform()->localPosition(),
                  (engine::Vector3{0.0f, 8.0f - 4.5f * static_cast<float>(k), -0.1f}));
        EXPECT_EQ(row->transform()->parent(), handler->collections->transform());
        EXPECT_EQ(row->gameObject()->layer(), handler->gameObject()->layer());
    }
    std::vector<int> published;
    for (std::size_t p = 0; p < PackCount(); ++p)
        if (Pack(p).isPublished)
            published.push_back(static_cast<int>(p));
    EXPECT_EQ(packs, published);
    // The hidden pack still adds its 4.5 to the length: three packs give 13.5 although only two
    // rows are shown.
    EXPECT_FLOAT_EQ(handler->collectionArea->contentLength(), 4.5f * static_cast<float>(PackCount()));

    // A later entry refreshes the same rows.
    Pack(0).record().collectCount = {3, 0, 0, 0};
    Enter();
    // An entry that added rows instead of reusing them would raise this count.
    EXPECT_EQ(handler->collectionItems.size(), published.size());
    EXPECT_EQ(handler->collectionItems[0]->countsText[0]->text(), "3/20");

    // The shadows follow the scroll: none above the first row, none below the last.
    EXPECT_FALSE(handler->topShadow->activeSelf());
    EXPECT_TRUE(handler->bottomShadow->activeSelf());
    handler->collectionArea->SetValue(1.0f);
    EXPECT_TRUE(handler->topShadow->activeSelf());
    EXPECT_FALSE(handler->bottomShadow->activeSelf());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoCollectionSceneHandlerTest, ClaimingMarksTheOutfitOwnedOnceAndTellsTheAchievementAndAnalytics) {
    FirebaseConfig::SetIsEnableFireBase(true);
    FirebaseControl::Instance()->Init();
    Frames(2);
    int raised = 0;
    // The delegate holds a reference to the local counter, so it must not be raised after this
    // test's body has ended.
    VoCollectionSceneHandler::onClaimReward += engine::Delegate<>::Bind(handler, "count", [&raised] { ++raised; });
    // One count is above the 20 that is needed; the claim must accept it and, as checked below,
    // leave the counts as they are.
    Pack(0).record().collectCount = {20, 20, 35, 20};
    Enter();
    CollectionSceneItem* row = handler->collectionItems.front().Get();
    ASSERT_EQ(row->PackIndex(), 0);
    Data::CharacterItem* outfit = row->TargetReward();
    ASSERT_NE(outfit, nullptr);
    // If the outfit were owned already, finding it owned after the tap would prove nothing.
    ASSERT_FALSE(outfit->record().isCollected);

    Tap(DesignScreen(ClaimButton(row)));
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("goal_complete"));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(outfit->record().isCollected);
    EXPECT_TRUE(Pack(0).record().hasRewardReceived);
    EXPECT_EQ(Pack(0).record().collectCount, (std::vector<int>{20, 20, 35, 20}));
    // Both records are in the saved store, not only in memory.
    EXPECT_NE(records->records.at(outfit->GetKey()).find("true"), std::string::npos);
    EXPECT_NE(records->records.at(Pack(0).GetKey()).find("\"hasRewardReceived\":true"), std::string::npos)
        << records->records.at(Pack(0).GetKey());
    EXPECT_TRUE(row->claimedRoot->activeSelf());
    EXPECT_FALSE(row->claimBtnRoot->activeSelf());
    EXPECT_EQ(engine::Analytics::eventNames(), std::vector<std::string>{"collection_nums_1"});

    // A second tap finds the claimed mark: nothing more. Once the achievement has seen a claim it is not told again.
    Tap(DesignScreen(ClaimButton(row)));
    EXPECT_EQ(engine::Analytics::eventNames().size(), 1u);
    // Stands for an achievement that has already recorded a claim. The handler reads this key, so
    // the next claim must leave raised at 1.
    engine::PreferenceStore::Instance().SetInt(VoCollectionSceneHandler::kClaimQuestKey, 1);
    Pack(2).record().collectCount = {20, 20, 20, 20};
    Enter();
    CollectionSceneItem* third = nullptr;
    // Searched by pack index, since the row's place would shift if an earlier pack were
    // unpublished.
    for (const auto& item : handler->collectionItems)
        if (item->PackIndex() == 2)
            third = item.Get();
    ASSERT_NE(third, nullptr);
    // Calls the handler directly, because a tap counts only while the button is inside the list
    // window.
    handler->OnClickClaimReward(third);
    EXPECT_EQ(raised, 1);
    // This is the second claim but the event ends in 3: the number is the pack index plus one, not
    // a count of claims.
    EXPECT_EQ(engine::Analytics::eventNames().back(), "collection_nums_3");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// On a store on disk: the pack's mark, the outfit and what the claim's listener records (its achievement) reach the
// disk in one commit; a claim that cannot be kept sounds no success.
TEST_F(VoCollectionSceneHandlerTest, AClaimIsOneCommitWithWhatItsListenerRecords) {
    testsupport::DiskStore disk;
    ASSERT_TRUE(disk.Opened());
    // The listener does as the achievement does: its state, saved at once.
    VoCollectionSceneHandler::onClaimReward += engine::Delegate<>::Bind(handler, "quest", [] {
        engine::PreferenceStore::Instance().SetInt("KW_QUEST_ClaimCollection", 1);
        engine::PreferenceStore::Instance().Save();
    });
    Pack(0).record().collectCount = {20, 20, 20, 20};
    Pack(1).record().collectCount = {20, 20, 20, 20};
    Enter();
    CollectionSceneItem* row = handler->collectionItems.front().Get();
    Data::CharacterItem* outfit = row->TargetReward();
    ASSERT_NE(outfit, nullptr);
    std::vector<std::string> held;
    // Takes a snapshot of the store at each commit, so held has one string per commit and shows
    // what that commit contained. It is registered after the entry, so earlier commits are not
    // listed.
    disk.OnCommit([&held, outfit] {
        engine::PreferenceStore& store = engine::PreferenceStore::Instance();
        held.push_back(
            std::string(store.GetString(Pack(0).GetKey()).find("\"hasRewardReceived\":true") != std::string::npos
                            ? "marked"
                            : "unmarked") +
            " " + (store.GetString(outfit->GetKey()).find("true") != std::string::npos ? "owned" : "not owned") +
            " quest " + std::to_string(store.GetInt("KW_QUEST_ClaimCollection")));
    });
    disk.Reset();
    Tap(DesignScreen(ClaimButton(row)));
    // Exactly one string is expected. A separate commit for the listener's own Save would add a
    // second one, and a commit made too early would read "unmarked", "not owned" or "quest 0".
    EXPECT_EQ(held, std::vector<std::string>{"marked owned quest 1"});
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("goal_complete"));

    CollectionSceneItem* second = handler->collectionItems[1].Get();
    engine::PreferenceStore::Instance().Close(); // no file: every commit fails
    engine::Audio::Reset();                      // the sounds so far are gone
    VoKWSoundHelper::Reset();
    handler->OnClickClaimReward(second);
    EXPECT_TRUE(second->TargetReward()->record().isCollected) << "kept in memory for the next save";
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("goal_complete"));
    // The plain button sound is what the player hears in place of the success sound when the
    // commit fails.
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
}

TEST_F(VoCollectionSceneHandlerTest, OnlyClaimButtonsInsideTheListWindowTakeTaps) {
    // Every pack is complete, so whether a button takes taps depends on its position alone.
    for (std::size_t p = 0; p < PackCount(); ++p)
        Pack(p).record().collectCount = {20, 20, 20, 20};
    Enter();
    ASSERT_GE(handler->collectionItems.size(), 3u);
    // At the top of the scroll the rows lie at y = 8, 3.5 and -1; the first two buttons are inside
    // the window and the third is not.
    EXPECT_TRUE(handler->collectionItems[0]->IsClaimInView());
    EXPECT_TRUE(handler->collectionItems[1]->IsClaimInView());
    EXPECT_FALSE(handler->collectionItems[2]->IsClaimInView());
    handler->collectionArea->SetValue(1.0f);
    EXPECT_FALSE(handler->collectionItems[0]->IsClaimInView());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoCollectionSceneHandlerTest, TheFirstVisitOpensTheHelpOnceAndItsButtonsCloseIt) {
    // Overrides the fixture, which switches the first visit off for the other tests.
    DataContainer::Data()->gameData->record().isFirstCollectionScene = true;
    // A popup that is not found counts as not shown, so the check also works before the first
    // opening.
    const auto helpShown = [] {
        engine::GameObject* help = VoScene::FindPopup(VoCollectionHelpPopupHandler::kPopupName);
        return help != nullptr && help->activeSelf();
    };
    Enter(engine::VariantArray{1, 4});
    Seconds(1.0);
    EXPECT_TRUE(helpShown());
    // The flag is cleared by the showing itself, which is why the second entry below stays without
    // help.
    EXPECT_FALSE(DataContainer::Data()->gameData->record().isFirstCollectionScene);
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
    auto* help =
        VoScene::FindPopup(VoCollectionHelpPopupHandler::kPopupName)->GetComponent<VoCollectionHelpPopupHandler>();
    help->OnClickOk();
    Seconds(1.0);
    EXPECT_FALSE(helpShown());

    Enter(engine::VariantArray{1, 4});
    Seconds(1.0);
    EXPECT_FALSE(helpShown());
    // The help button opens it again; the close button closes it.
    handler->OnClickHelp();
    Seconds(1.0);
    EXPECT_TRUE(helpShown());
    help->OnClickClose();
    Seconds(1.0);
    EXPECT_FALSE(helpShown());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
