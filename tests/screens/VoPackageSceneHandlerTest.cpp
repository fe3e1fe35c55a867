/*
 * Drives the pack select over the game's data on a hand-set wall clock, with recording fakes in
 * place of the scenes and popups it leads to. A test writes pack records and stored preferences,
 * enters the scene, steps frames, and then reads the handler's fields or the shared trace of what
 * was opened. Closing a popup with a result is what moves the daily chain on, so the tests play
 * the popups' part themselves. Much of the state is static, such as preferences, sounds, the clock
 * and the heart flags, and is therefore reset around each test.
 */
#include "tests/play/PlayFixture.h"
#include "tests/screens/ScreenFakes.h"
#include "tests/support/ScopedTimeZone.h"

#include "data/Wallet.h"
#include "data/schema/List.h"
#include "economy/VoCoinManager.h"
#include "economy/VoDailyRewardPopupHandler.h"
#include "economy/VoHeartAddMgt.h"
#include "economy/VoHeartManager.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Analytics.h"
#include "engine/text/WallClock.h"
#include "engine/ui/ScrollableArea.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaCoroutine.h"
#include "foundation/qk2dProgress.h"
#include "game_helpers/CommonFunc.h"
#include "platform/FirebaseConfig.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"
#include "screens/PackageItem.h"
#include "screens/PackageSceneLayout.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoPackageSceneHandler.h"
#include "screens/qk2dUIScrollPage.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/screens/EconomyManagers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace screentest;
using engine::DateTime;
using engine::DateTimeKind;
using Strings = std::vector<std::string>;

// Fakes append to the trace as they open, in order; an entry such as
// "DailyRewardReceivePopup:{2,40}" holds the name and the parameter handed over. Tests clear the
// trace before the step they want to judge.
class VoPackageSceneHandlerTest : public playtest::PlayFixture {
protected:
    // Order matters: statics are reset and the clock is fixed before the economy managers and the
    // scene are built, so nothing created here starts from real time or from an earlier test's
    // state.
    void SetUp() override {
        PlayFixture::SetUp();
        ResetPlatformStatics();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        ZendaCoroutine::ResetInstance();
        CommonFunc::Reset();
        VoHeartAddMgt::ResetInstance();
        // This date is the "today" of the whole fixture. EnterQuietly and the daily chain store
        // the same 10 March 2024 as the reward date, so the two must be changed together.
        clock = &engine::WallClock::UseManual(DateTime(2024, 3, 10, 9, 0, 0, DateTimeKind::Local));
        ASSERT_NE(DataContainer::Data(), nullptr);
        economy = std::make_unique<EconomyManagers>();
        heartAdd = economy->heartAdd;
        for (const char* scene : {"LevelScene", "MainScene", "DailyScene", "CollectionScene", "CharacterScene"})
            AddFake<FakeScene>(scene, gameRoot, 9, trace);
        for (const char* popup : {"DailyRewardPopup", "DailyRewardReceivePopup", "DailySpinPopup", "StorePopup",
                                  "MsgBoxPopup", "PackageLockPopup", "UnLockTitlePopup"})
            AddFake<FakePopup>(popup, popupRoot, 10, trace);
        handler = BuildPackageScene(gameRoot->transform(), 8);
    }
    // The economy managers go before the base fixture ends the play state, and heartAdd, a plain
    // pointer taken from them, is dead from then on. GoogleTest also runs this after a fatal
    // failure in SetUp, when economy may still be empty; resetting an empty unique_ptr does
    // nothing.
    void TearDown() override {
        ZendaCoroutine::ResetInstance();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        economy.reset();
        ResetPlatformStatics();
        PlayFixture::TearDown();
        CommonFunc::Reset();
        engine::WallClock::Reset();
    }
    // Hands out the live pack, so a change to its record is what the handler reads next. The index
    // must be that of an existing pack.
    static Data::Package& Pack(int i) {
        return *Data::Items(DataContainer::Data()->packages)[static_cast<std::size_t>(i)];
    }
    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    static void SetLastPlayed(int pack) { DataContainer::Data()->gameData->record().lastPlayedPack = pack; }
    // Writes the date in three parts plus the index of the day taken, without saving; a test that
    // looks at unsaved changes has to save afterwards.
    static void StoreRewardDate(int year, int month, int day, int index) {
        Prefs().SetInt(VoDailyRewardPopupHandler::kRewardYearKey, year);
        Prefs().SetInt(VoDailyRewardPopupHandler::kRewardMonthKey, month);
        Prefs().SetInt(VoDailyRewardPopupHandler::kRewardDayKey, day);
        Prefs().SetInt(VoDailyRewardPopupHandler::kRewardIndexKey, index);
    }
    // Every pack unlocked and the stored reward date today: an entry opens only the wheel (once per run).
    void EnterQuietly() {
        // With today stored as the reward date no reward is due, and the flag on the next line
        // marks the wheel as already shown, so this entry opens no popup at all. Pack locks stay
        // as the test left them.
        StoreRewardDate(2024, 3, 10, 0);
        handler->hasPupDailySpin = true;
        VoScene::ChangeTo("PackageScene");
        Frames(2);
    }
    // Closes the popup on top with the given result, null by default. A failed ASSERT in a helper
    // only leaves the helper; the calling test carries on.
    void CloseTop(const engine::Variant& result = {}) {
        ASSERT_TRUE(VoScene::ClosePopup("", result));
        Frames(2);
    }
    engine::ScrollableArea* Area() const { return handler->areaMain.Get(); }
    qk2dUIScrollPage* Pager() const { return handler->uiScrollPageEffect.Get(); }
    engine::GameObject* Card(int k) const {
        return handler->packs[static_cast<std::size_t>(k)]->transform()->Find("card")->gameObject();
    }
    // Gives the indices in rising order, so comparing with {3} also proves that no other effect is
    // on.
    std::vector<int> ShownEffects() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < handler->effectItems.size(); ++i)
            if (handler->effectItems[i]->activeSelf())
                shown.push_back(static_cast<int>(i));
        return shown;
    }
    // The card's picture on the design screen, in world units.
    engine::Bounds CardBounds(int k) const {
        return Card(k)->transform()->Find("packImage")->gameObject()->GetComponent<engine::Renderer>()->bounds();
    }

    // As a member it is in force before SetUp and until after TearDown, so local dates mean the
    // same throughout a test.
    testsupport::ScopedTimeZone zone;
    engine::ManualWallClock* clock = nullptr;
    VoHeartAddMgt* heartAdd = nullptr;
    std::unique_ptr<EconomyManagers> economy;
    VoPackageSceneHandler* handler = nullptr;
    Strings trace;
};

// A reward is due once per calendar day, whatever the time away, and never on a day that has not come yet; the short
// day of the spring clock change still counts as a day. The question writes nothing: only the reward's grant marks
// the day taken, so a run that ends with the reward popup up is offered the same day again.
TEST_F(VoPackageSceneHandlerTest, ADailyRewardIsDueOncePerCalendarDayAndAskingWritesNothing) {
    struct Case {
        const char* name;
        std::optional<DateTime> stored; // none: a first run
        int index;
        DateTime now;
        bool due;
        int dayOffered;
    };
    // Days run from 0 to 6 and wrap: stored 6 offers 0, and so does 9, which is out of range.
    // Missed days are not skipped over: index 1 after three days away offers 2, not 4. In the
    // spring row only 23.5 hours pass between midnight on 31 March and 00:30 on 1 April, so
    // counting full 24-hour spans would miss the new day.
    const Case cases[] = {
        {"first run", std::nullopt, 0, DateTime(2024, 3, 10, 9, 0, 0), true, 0},
        {"same day", DateTime(2024, 3, 10), 2, DateTime(2024, 3, 10, 23, 59, 0), false, 2},
        {"next day", DateTime(2024, 3, 10), 2, DateTime(2024, 3, 11, 0, 1, 0), true, 3},
        {"after day 6", DateTime(2024, 3, 10), 6, DateTime(2024, 3, 11, 9, 0, 0), true, 0},
        {"a stored 9", DateTime(2024, 3, 10), 9, DateTime(2024, 3, 11, 9, 0, 0), true, 0},
        {"three days away", DateTime(2024, 3, 10), 1, DateTime(2024, 3, 13, 9, 0, 0), true, 2},
        {"clock set back", DateTime(2024, 3, 12), 1, DateTime(2024, 3, 11, 9, 0, 0), false, 1},
        {"after the spring-forward Sunday", DateTime(2024, 3, 31), 3, DateTime(2024, 4, 1, 0, 30, 0), true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().DeleteAll();
        CommonFunc::Reset();
        if (c.stored)
            StoreRewardDate(c.stored->Year(), c.stored->Month(), c.stored->Day(), c.index);
        // Saving settles the writes made by the row itself, so an unsaved change found later can
        // only come from the questions asked.
        Prefs().Save();
        // The list of keys backs up the unsaved-changes check: a key written and saved at once
        // would leave no unsaved change but would show up here.
        const std::vector<std::string> keys = Prefs().KeysWithPrefix("");
        clock->Set(c.now);
        EXPECT_EQ(handler->HasDailyReward(), c.due);
        EXPECT_EQ(handler->HasDailyReward(), c.due) << "asked again, the same answer";
        EXPECT_EQ(VoDailyRewardPopupHandler::DueDayIndex(), c.dayOffered);
        EXPECT_FALSE(Prefs().HasUnsavedChanges());
        EXPECT_EQ(Prefs().KeysWithPrefix(""), keys);
        if (c.stored) {
            EXPECT_EQ(Prefs().GetInt(VoDailyRewardPopupHandler::kRewardIndexKey, -1), c.index);
        }
    }
}

TEST_F(VoPackageSceneHandlerTest, TheDailyChainRunsOnceADayAndTheWheelOncePerRun) {
    VoScene::ChangeTo("PackageScene");
    Frames(2);
    EXPECT_EQ(trace, Strings{"DailyRewardPopup:member"});
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("bgm_main"));
    // The popup stands in for the real one, so the grant's mark of the day is written here.
    StoreRewardDate(2024, 3, 10, 0);
    // A result other than null leads to the received popup, and closing that leads to the wheel.
    // The date stored just before keeps the second entry below from finding the reward due again.
    CloseTop(engine::VariantArray{2, 40});
    EXPECT_EQ(trace.back(), "DailyRewardReceivePopup:{2,40}") << "the claim is passed on unchanged";
    CloseTop();
    EXPECT_EQ(trace.back(), "DailySpinPopup:member");
    CloseTop();

    // Again today: nothing opens by itself.
    trace.clear();
    // Going through another scene makes the next change a real entry. The stored date now holds
    // back the reward and hasPupDailySpin the wheel, leaving only the level scene in the trace.
    VoScene::ChangeTo("LevelScene");
    VoScene::ChangeTo("PackageScene");
    Frames(2);
    EXPECT_EQ(trace, Strings{"LevelScene:member"});

    // A new run on the same day: only the wheel.
    trace.clear();
    // The wheel's once-per-run mark lives on the handler, so clearing it stands for a restart,
    // while the reward date survives in the preferences.
    handler->hasPupDailySpin = false;
    VoScene::ChangeTo("PackageScene");
    Frames(2);
    EXPECT_EQ(trace, Strings{"DailySpinPopup:member"});
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

// A claim whose commit failed closes the reward popup with null: nothing is shown as received, the wheel follows.
TEST_F(VoPackageSceneHandlerTest, AClaimThatWasNotKeptShowsNothingReceived) {
    VoScene::ChangeTo("PackageScene");
    Frames(2);
    EXPECT_EQ(trace, Strings{"DailyRewardPopup:member"});
    // No result is passed, so the chain skips the received popup and goes straight to the wheel.
    CloseTop();
    EXPECT_EQ(trace, (Strings{"DailyRewardPopup:member", "DailySpinPopup:member"}));
}

// The row shows the last played pack: the first two from the row's start, later ones at 3.5 units per pack of 27
// (the last two at its end); the pager takes that pack as its page without a word.
TEST_F(VoPackageSceneHandlerTest, EntryScrollsTheRowToTheLastPlayedPack) {
    // Fatal on purpose, since the loops below index ten tiles and ten packs.
    ASSERT_EQ(handler->packs.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        Pack(k).record().isLocked = false;
        Pack(k).record().isCleared = true;
    }
    // Pack 2 gives 2 * 3.5 / 27 = 7/27 and pack 7 gives 24.5/27. Pack 8 would give 28/27, past the
    // end, so it stops at 1; pack 1 stays at 0 although the formula alone would give 3.5/27.
    const struct {
        int pack;
        float value;
    } cases[] = {{0, 0.0f},          {1, 0.0f},          {2, 7.0f / 27.0f},  {3, 10.5f / 27.0f}, {4, 14.0f / 27.0f},
                 {5, 17.5f / 27.0f}, {6, 21.0f / 27.0f}, {7, 24.5f / 27.0f}, {8, 1.0f},          {9, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        SetLastPlayed(c.pack);
        EnterQuietly();
        EXPECT_NEAR(Area()->value(), c.value, 1e-5f);
        EXPECT_FLOAT_EQ(Area()->contentLength(), 27.0f);
        EXPECT_EQ(Pager()->PageIndex(), c.pack);
        EXPECT_EQ(handler->currentPage, c.pack);
        // Checks both edges of the card, so the chosen pack must lie wholly between -3.6 and 3.6
        // even where the scroll value was cut off at an end.
        EXPECT_GE(CardBounds(c.pack).min().x, -3.6f);
        EXPECT_LE(CardBounds(c.pack).max().x, 3.6f);
        EXPECT_TRUE(Card(c.pack)->transform()->Find("selected")->gameObject()->activeSelf());
    }
    // A page change that is announced plays "slide"; silence after ten entries shows that the
    // pager was set without announcing it.
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("slide"));
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

TEST_F(VoPackageSceneHandlerTest, ATapOnTheRowSettlesOnTheLastPlayedPackAndADragFromATileOpensNothing) {
    for (int k = 0; k < 10; ++k)
        Pack(k).record().isLocked = false;
    SetLastPlayed(6);
    EnterQuietly();
    // Below the cards, on the land of the row.
    Tap(DesignScreen({0.0f, -2.05f, 0.0f}));
    Frames(40);
    // Settling uses the pager's even steps, nine between ten packs, so pack 6 rests at 6/9, about
    // 0.667, and no longer at the 21/27, about 0.778, that the entry gave it.
    EXPECT_NEAR(Area()->value(), 6.0f / 9.0f, 1e-5f);
    EXPECT_EQ(Pager()->PageIndex(), 6);
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("slide"));

    // A swipe that starts on the selected tile moves the row instead of opening the pack.
    const engine::Vector3 card = Card(6)->transform()->position();
    const engine::Vector2 start = DesignScreen(card);
    engine::Input::FeedTouch(0, start, engine::PointerPhase::Down);
    Frames(1);
    // Moves 30 pixels left per frame, 300 in all, with a frame after each step so that the scene
    // sees a drag and not one jump.
    for (int f = 1; f <= 10; ++f) {
        engine::Input::FeedTouch(0, {start.x - 30.0f * static_cast<float>(f), start.y}, engine::PointerPhase::Move);
        Frames(1);
    }
    engine::Input::FeedTouch(0, {start.x - 300.0f, start.y}, engine::PointerPhase::Up);
    Frames(40);
    // An empty trace means that neither a scene nor a popup opened from the tile under the finger.
    // The message reads trace.front() only when the check fails, that is, when there is an entry.
    EXPECT_TRUE(trace.empty()) << trace.front();
    EXPECT_EQ(Pager()->PageIndex(), 7);
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("slide"));
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

TEST_F(VoPackageSceneHandlerTest, APageChangeSlidesAndShowsThatPacksEffectOnlyWhileItIsUnlocked) {
    SetLastPlayed(2);
    EnterQuietly();
    ASSERT_EQ(handler->currentPage, 2);
    for (bool unlocked : {true, false}) {
        SCOPED_TRACE(unlocked);
        Pack(3).record().isLocked = !unlocked;
        // Both passes must start from page 2, but the first leaves the pager and the handler on 3,
        // so each is put back by hand, without a sound or an effect. The sound reset below then
        // keeps the second pass from hearing the first.
        Pager()->SetPageIndexSilently(2);
        handler->currentPage = 2;
        VoKWSoundHelper::Reset();
        Pager()->SetPageIndex(3);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("slide"));
        EXPECT_EQ(handler->currentPage, 3);
        EXPECT_EQ(ShownEffects(), unlocked ? std::vector<int>{3} : std::vector<int>{});
    }
    // A finger down hides the effect; up again on the same page brings it back.
    Pack(3).record().isLocked = false;
    // The last pass left pack 3 locked and its effect hidden, so the effect is asked for again
    // before the finger goes down.
    handler->SetPackageEffect(3);
    handler->OnDownPager(Area());
    EXPECT_TRUE(ShownEffects().empty());
    handler->OnUpPager(Area());
    EXPECT_EQ(ShownEffects(), std::vector<int>{3});
    // Index 12 lies past the ten packs; it must hide the current effect and not reach beyond the
    // list.
    handler->SetPackageEffect(12);
    EXPECT_TRUE(ShownEffects().empty()) << "no effect beyond the packs";
}

TEST_F(VoPackageSceneHandlerTest, TheBadgesFollowTheDailyGameAndTheCollections) {
    // One finished collection among the ten packs is enough for the badge, and its counts need not
    // be equal.
    Pack(4).record().collectCount = {20, 25, 20, 31};
    EnterQuietly();
    EXPECT_TRUE(handler->dailyNorBtn->activeSelf());
    EXPECT_TRUE(handler->dailyBadge->activeSelf()) << "today's daily level is not cleared";
    EXPECT_TRUE(handler->collectionBadge->activeSelf());
    EXPECT_FALSE(handler->characterBadge->activeSelf()) << "no director, no dress-up dot";
    // The counts stay as they are, so the received flag alone takes the badge away.
    Pack(4).record().hasRewardReceived = true;
    handler->UpdateBadges();
    EXPECT_FALSE(handler->collectionBadge->activeSelf());
}

TEST_F(VoPackageSceneHandlerTest, TheButtonsReachTheirScenesAndPopups) {
    EnterQuietly();
    // Built with Show instead of being written out, so the expected text follows however a boxed
    // PrevScene is printed.
    const std::string daily =
        "DailyScene:" + Show(engine::VariantArray{engine::Variant(VoDailySceneHandler::PrevScene::PACKAGE)});
    const struct {
        const char* button;
        std::string opened;
    } cases[] = {{"btnBack", "MainScene:member"},
                 {"dailyBtn", daily},
                 {"collectionBtn", "CollectionScene:member"},
                 {"characterBtn", "CharacterScene:member"},
                 {"storeBtn", "StorePopup:member"},
                 {"dailySpinBtn", "DailySpinPopup:member"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        trace.clear();
        VoScene::ChangeTo("PackageScene");
        Frames(2);
        // Cleared a second time because coming back to the pack select may add entries of its own;
        // only what the tap opens should remain.
        trace.clear();
        Tap(DesignScreen(handler->gameObject()->transform()->Find(c.button)->position()));
        Frames(2);
        EXPECT_EQ(trace, Strings{c.opened});
        // A popup left open would still be on top when the next row taps its button.
        if (VoScene::IsPopupOpen())
            CloseTop();
    }
    trace.clear();
    VoScene::ChangeTo("PackageScene");
    handler->OnEscape();
    EXPECT_EQ(trace.back(), "MainScene:member");
}

TEST_F(VoPackageSceneHandlerTest, TheSixthHeartCountdownShowsTotalHoursAndItsShareDone) {
    EnterQuietly();
    // The shares below are worked out against 86400, so a different full length must fail here
    // first.
    ASSERT_EQ(handler->heartAddMax, 86400);
    // 3725 seconds are 1 h 2 min 5 s, with 1 - 3725/86400, about 95.7 percent, done. Hours are not
    // folded into days: 90000 seconds read "25:00:00", and their share stops at 0 instead of going
    // negative. Zero clears the text and fills the bar.
    const struct {
        double seconds;
        const char* text;
        float done;
    } cases[] = {{3725, "01:02:05", 1.0f - 3725.0f / 86400.0f},
                 {86400, "24:00:00", 0.0f},
                 {90000, "25:00:00", 0.0f},
                 {0, "", 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        handler->OnLivesAddCdUpdated(engine::TimeSpan::FromSeconds(c.seconds));
        EXPECT_EQ(handler->heartAddCd->text(), c.text);
        EXPECT_NEAR(handler->heartAddPrg->Percent(), c.done * 100.0f, 1e-3f);
    }
    // The countdown runs from the first start: a second of game time later it reads a second less.
    EXPECT_TRUE(handler->heartAddObj->activeSelf());
    EXPECT_FALSE(handler->heartAddReceive->activeSelf());
    clock->Advance(engine::TimeSpan::FromSeconds(1));
    // Game time runs slightly past the full second, so a refresh that comes once a second has
    // happened before the text is read.
    Seconds(1.05);
    EXPECT_EQ(handler->heartAddCd->text(), "23:59:59");

    // Its end hides it and shows the receive button, whose tap asks first.
    VoHeartAddMgt::SetHaveLiveNeedReceive(true);
    handler->OnLivesAddCdFinished();
    EXPECT_FALSE(handler->heartAddObj->activeSelf());
    EXPECT_TRUE(handler->heartAddReceive->activeSelf());
    trace.clear();
    handler->OnClickHeartGet(nullptr);
    Frames(2);
    ASSERT_EQ(trace.size(), 1u);
    // rfind with position 0 tests for a prefix: only the popup's name is checked, not the message
    // it was given.
    EXPECT_EQ(trace.front().rfind("MsgBoxPopup:", 0), 0u) << trace.front();
    CloseTop();

    // With advertisements switched off the reward comes at once: six hearts for good, the flags, the event.
    VAZizAdConfig::SetAdsType(AdsType::CLOSE);
    // The analytics service is switched on and given frames to start before the reward is taken,
    // since the last check expects its event to have been recorded.
    FirebaseConfig::SetIsEnableFireBase(true);
    FirebaseControl::Instance()->Init();
    Frames(2);
    GoogleMobAds::VAZizAdControl::Instance()->Init();
    Frames(2);
    handler->AdHeartAdd1();
    EXPECT_EQ(VoHeartManager::MaxHeart, 6);
    EXPECT_FALSE(VoHeartAddMgt::HaveLiveNeedReceive());
    EXPECT_TRUE(VoHeartAddMgt::HaveLiveComplete());
    EXPECT_FALSE(handler->heartAddReceive->activeSelf());
    // Compares the whole list, so a second event or a repeated one would fail as well.
    EXPECT_EQ(engine::Analytics::eventNames(), Strings{"break_upper_limit"});
}

TEST_F(VoPackageSceneHandlerTest, LeavingWithMoreTilesThanPacksSaysHowMany) {
    std::vector<std::string> info;
    engine::Log::Subscribe([&info](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Info)
            info.emplace_back(text);
    });
    EnterQuietly();
    handler->OnLeaveScene();
    EXPECT_TRUE(std::find(info.begin(), info.end(), "当前Package数量:10") == info.end());
    // Adds an eleventh, empty tile. Leaving must cope with a tile that refers to nothing, and the
    // number it logs is that of the tiles, 11, not that of the packs; with ten of each, the check
    // above expects no such line.
    handler->packs.emplace_back();
    handler->OnLeaveScene();
    EXPECT_TRUE(std::find(info.begin(), info.end(), "当前Package数量:11") != info.end());
}

} // namespace
