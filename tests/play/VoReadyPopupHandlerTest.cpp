// The ready popup through the real engine and the shipped data: what it shows of a level, when "Play" asks for an
// interstitial and how every end of it closes the popup, the start gate before the first connection, and the rate
// date stamped from the clear popup's "Next".
#include "tests/play/ResultPopupFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board_view/VoMissionItem.h"
#include "data/schema/GameData.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "engine/core/Variant.h"
#include "engine/render/Camera.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DeviceBridge.h"
#include "engine/text/DateTime.h"
#include "engine/text/WallClock.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/EventManager.h"
#include "foundation/KWRecycler.h"
#include "foundation/VoKWPool.h"
#include "platform/PlatformControl.h"
#include "platform/PlatformServicesAdapter.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "play/ReadyPopupLayout.h"
#include "play/VoReadyPopupHandler.h"
#include "scene_framework/DirectorServices.h"
#include "scene_framework/IPlatformServices.h"
#include "scene_framework/SceneMemberLayout.h"
#include "scene_framework/VoDirector.h"

namespace playtest {
namespace {

using GoogleMobAds::VAZizAdControl;
using GoogleMobAds::VAZizAdLoadInterstitial;

// The director's windows, recorded; the rest does nothing.
class RecordingServices : public IDirectorServices {
public:
    // The vector is the fixture's `shown`, so a test can clear it or compare it without reaching
    // the installed service.
    explicit RecordingServices(std::vector<std::string>& shown) : shown_(shown) {}
    void InitializeGifts() override {}
    void InitializeSixthHeart() override {}
    void InitializeHearts() override {}
    int GetHeartCount() override { return 5; }
    void InitializeTheme() override {}
    void InitGuidePopup(engine::GameObject*) override {}
    engine::DateTime DailyStartDate() override { return engine::DateTime(2018, 8, 1); }
    engine::DateTime DailyResetDate() override { return engine::DateTime(2019, 8, 1); }
    bool IsTodayGameCleared() override { return false; }
    void ChangeScene(const std::string&) override {}
    void ShowLoading(const std::string&, float) override {}
    void CloseLoading() override {}
    void ShowInternalAd() override {}
    // The prefix tells the two kinds of message apart in one list: a tip "A" is recorded as "top
    // tip A", a box as "message box A".
    void ShowTopTip(const std::string& text) override { shown_.push_back("top tip " + text); }
    void ShowMessageBox(const std::string& text) override { shown_.push_back("message box " + text); }

private:
    // Held by reference, so the vector must outlive the installed service; the fixture's TearDown
    // resets DirectorServices while its members still exist.
    std::vector<std::string>& shown_;
};

class VoReadyPopupHandlerTest : public PlayFixture {
protected:
    // ResetStatics has to come before the two Install calls, because it also resets
    // DirectorServices and IPlatformServices and would undo them. The popup is built before the
    // change to "Main", and two frames then run before a test starts.
    void SetUp() override {
        PlayFixture::SetUp();
        ResetStatics();
        DirectorServices::Install(std::make_unique<RecordingServices>(shown));
        // Only the address of the fixture's member is passed here, while DirectorServices is
        // handed its object through a unique_ptr.
        IPlatformServices::Install(&platform);
        SceneMember scene = BuildSceneMember("Main", gameRoot->transform(), 8);
        scene.member->AddComponent<QuietPlayScene>();
        popup = BuildReadyPopup(popupRoot->transform(), 13);
        VoScene::ChangeTo("Main");
        Frames(2);
    }
    // Statics go first, while the scene of the base fixture and the `platform` member they may
    // still refer to exist.
    void TearDown() override {
        ResetStatics();
        PlayFixture::TearDown();
    }
    // Also called in the middle of a test to start over. A caller that goes on afterwards has to
    // install both services again, as SetUp does.
    static void ResetStatics() {
        VoReadyPopupHandler::ResetStatics();
        VoDirector::ResetStatics();
        VAZizAdLoadInterstitial::ResetInstance();
        VoKWPool::ResetInstance();
        DirectorServices::Reset();
        IPlatformServices::Reset();
        EventManager::Reset();
        engine::DeviceBridge::Reset();
        engine::AdNetwork::Reset();
        VAZizAdConfig::Reset();
        PlatformControl::ResetInstance();
        VAZizAdControl::ResetInstance();
    }

    // The director started (it registers for the network); with `connected` its first report starts the wrapper.
    void StartDirector(AdsType ads, bool connected) {
        // The ads type and the connection state are set before the director component exists, so
        // that its start already finds the values of the case.
        VAZizAdConfig::SetAdsType(ads);
        engine::DeviceBridge::SetConnected(connected);
        engine::GameObject* holder = engine::GameObject::Create("Director");
        engine::GameObject* quest = engine::GameObject::Create("Quest", holder->transform());
        quest->SetActive(false);
        VoDirector* director = holder->AddComponent<VoDirector>();
        // Assigned after AddComponent but before the first of the three frames, so whatever the
        // director does in those frames finds the inactive quest object.
        director->quest = quest;
        Frames(3);
        // Without a connection there is nothing to wait for: the wrapper is not started and the
        // assertion in WaitForWrapper would fail.
        if (connected) {
            WaitForWrapper();
        }
    }
    // Steps at most 50 frames, so a wrapper that never starts gives a failure instead of a hang. A
    // failed ASSERT here leaves only this helper; the calling test runs on.
    static void WaitForWrapper() {
        for (int i = 0; i < 50 && !VAZizAdControl::Instance()->HasInit(); ++i) {
            engine::Engine::Step();
        }
        ASSERT_TRUE(VAZizAdControl::Instance()->HasInit());
    }

    // Returns once the opening has finished, or after 120 steps at the latest. Each answer is
    // appended to `answers` as text when the popup closes; nothing is cleared here, so a test that
    // opens several times either sees all answers in order or clears the list itself.
    void Open(const engine::VariantArray& param) {
        ASSERT_TRUE(VoScene::ShowPopup(VoReadyPopupHandler::kPopupName, param, [this](const engine::Variant& result) {
            answers.push_back(result.ToString());
        }));
        for (int i = 0; i < 120 && VoScene::IsPopupShowing(); ++i) {
            engine::Engine::Step();
        }
    }
    // Returns at once if no popup is closing. After an action that closes the popup only some
    // frames later, it must be called again once those frames have run.
    void Settle() {
        for (int i = 0; i < 120 && VoScene::IsPopupClosing(); ++i) {
            engine::Engine::Step();
        }
    }
    // Goes the way of a real touch: the button's world position is projected through the popup's
    // own camera to a screen point, which is then tapped. This also covers the button's place and
    // its hit test, not just the handler.
    void TapButton(const engine::Ref<engine::ToolkitButton>& button) {
        const engine::Vector3 screen = popup->cam->WorldToScreenPoint(button->transform()->position());
        Tap({screen.x, screen.y});
        Settle();
    }
    bool IsOpen() const { return VoScene::IsPopupOpen(VoReadyPopupHandler::kPopupName); }
    // Pack, LevelOf and RateDate return references into the shared data container, so writing
    // through them changes what the popup reads the next time it opens.
    static Data::Package& Pack(int p) { return *(*DataContainer::Data()->packages)[p]; }
    static Data::Level& LevelOf(int p, int l) { return *(*Pack(p).levels)[l]; }
    static std::string& RateDate() { return DataContainer::Data()->gameData->record().rateDate; }
    std::vector<engine::Vector3> CellPlaces() const {
        std::vector<engine::Vector3> places;
        for (const auto& ref : popup->missionItems) {
            places.push_back(ref->transform()->localPosition());
        }
        return places;
    }

    PlatformServicesAdapter platform;
    VoReadyPopupHandler* popup = nullptr;
    std::vector<std::string> shown;
    std::vector<std::string> answers;
};

TEST_F(VoReadyPopupHandlerTest, TitleScoreAndStarsFollowTheLevelRecord) {
    struct Case {
        int level, stars, best;
        const char* title;
        const char* score;
        std::vector<bool> marks;
    };
    // Levels are counted from 0 in the parameter and from 1 in the title, so index 4 reads "Level
    // 5". The score is grouped by thousands, and the first `stars` marks are lit: 2 gives on, on,
    // off.
    const Case cases[] = {
        {4, 0, 12345, "Level 5", "12,345", {false, false, false}},
        {0, 2, 980, "Level 1", "980", {true, true, false}},
        {9, 3, 1234567, "Level 10", "1,234,567", {true, true, true}},
    };
    for (const Case& c : cases) {
        // The record is changed before Open, since the popup takes its texts and stars from it
        // while opening.
        LevelOf(1, c.level).record().earnedStar = c.stars;
        LevelOf(1, c.level).record().bestScore = c.best;
        Open({1, c.level});
        EXPECT_EQ(popup->titleText->text(), c.title);
        EXPECT_EQ(popup->scoreText->text(), c.score);
        std::vector<bool> marks;
        for (const auto& star : popup->stars) {
            marks.push_back(star->activeSelf());
        }
        EXPECT_EQ(marks, c.marks) << c.title;
        // Compares addresses: the popup must point at the container's own level, not at a copy.
        EXPECT_EQ(popup->currentLv, &LevelOf(1, c.level));
        TapButton(popup->closeButton);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"Cancel", "Cancel", "Cancel"}));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoReadyPopupHandlerTest, CollectablesShowTheLevelsPiecesOfItsPack) {
    // Every pack's pieces 0 to 3 are drawn.
    const auto atlas = engine::SpriteCollection::Get("atlases/collect");
    ASSERT_NE(atlas, nullptr);
    for (std::size_t p = 0; p < DataContainer::Data()->packages->size(); ++p) {
        for (int id = 0; id < 4; ++id) {
            const std::string frame = "c_" + std::to_string(p) + "_" + std::to_string(id);
            EXPECT_NE(atlas->Find(frame), nullptr) << frame;
        }
    }
    // Two packs and two levels show that the frame name follows the pack index and not only the
    // piece: piece 2 is "c_0_2" in pack 0 and "c_7_2" in pack 7.
    for (int pack : {0, 7}) {
        for (int level : {0, 1}) {
            const auto& ids = *(*Pack(pack).collections)[level].collection;
            Open({pack, level});
            std::vector<std::string> frames;
            for (const auto& image : popup->collectionImages) {
                // Images the level does not need are switched off and may keep an older sprite
                // name, so only active ones count. The comparison below also checks their order.
                if (image->gameObject()->activeSelf()) {
                    frames.push_back(image->spriteName());
                }
            }
            std::vector<std::string> expected;
            for (int id : ids) {
                expected.push_back("c_" + std::to_string(pack) + "_" + std::to_string(id));
            }
            EXPECT_EQ(frames, expected) << pack << " " << level;
            TapButton(popup->closeButton);
        }
    }
}

TEST_F(VoReadyPopupHandlerTest, MissionCellsStandInTheirPlacesAndARefillHandsTheOldOnesBack) {
    // Built before any board: the popup takes the cells' template itself.
    Open({0, 0});
    // Has to be fatal, because the next line reads the first element.
    ASSERT_EQ(popup->missionItems.size(), 1u) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(popup->missionItems[0]->Type(), VoMission::MType::CLEAR);

    struct Case {
        std::vector<std::int32_t> types, amounts;
        std::vector<engine::Vector3> places;
        std::vector<std::string> texts;
    };
    // One cell stands in the middle, two stand 1.5 to either side. Type 1 shows its amount as
    // minutes and seconds, so 165 becomes "02:45", while the other types here show "X" and the
    // amount. Of three missions only the first two get a cell: the 90 of the third case appears
    // nowhere. The empty case comes last and removes the cells of the one before.
    const Case cases[] = {
        {{2}, {4}, {{0.0f, 0.0f, -1.0f}}, {"X4"}},
        {{0, 1}, {36, 165}, {{-1.5f, 0.0f, -1.0f}, {1.5f, 0.0f, -1.0f}}, {"X36", "02:45"}},
        {{0, 3, 1}, {20, 2, 90}, {{-1.5f, 0.0f, -1.0f}, {1.5f, 0.0f, -1.0f}}, {"X20", "X2"}},
        {{}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // Copied before the refill, because SetMissions replaces the popup's list and the old
        // cells could not be checked afterwards.
        std::vector<engine::Ref<VoMissionItem>> before = popup->missionItems;
        popup->SetMissions(c.types, c.amounts);
        EXPECT_EQ(CellPlaces(), c.places);
        std::vector<std::string> texts;
        for (const auto& ref : popup->missionItems) {
            texts.push_back(ref->goalText->text());
            EXPECT_EQ(ref->transform()->parent(), popup->missionRoot->transform());
            EXPECT_EQ(ref->transform()->localScale().x, 1.0f);
            EXPECT_EQ(ref->gameObject()->layer(), 13);
        }
        EXPECT_EQ(texts, c.texts);
        for (const auto& old : before) {
            // The pool may hand an old cell straight back for the new missions, so only cells
            // missing from the new list have to be inactive.
            const bool reused =
                std::find(popup->missionItems.begin(), popup->missionItems.end(), old) != popup->missionItems.end();
            if (!reused) {
                EXPECT_FALSE(old->gameObject()->activeSelf());
            }
        }
        Frames(1);
    }
    // Follows from the empty last case: with no missions left, a cell still counted as in use
    // would be one the popup did not return.
    EXPECT_TRUE(VoKWPool::GetUsingItems(VoMissionItem::kPoolName).empty());
}

TEST_F(VoReadyPopupHandlerTest, PlayAsksForAnInterstitialFromLevelIndexThree) {
    using Script = engine::AdNetwork::Script;
    // Scripted before the director starts, so that an interstitial loaded during the start already
    // follows this script.
    engine::AdNetwork::SetScripted(engine::AdKind::Interstitial, Script{});
    StartDirector(AdsType::DEBUG, true);
    auto& loader = VAZizAdLoadInterstitial::Instance();

    // Index 2 is the last level without an advertisement. The popup answers within the tap itself,
    // with no extra frames for a loader.
    Open({0, 2});
    TapButton(popup->playButton);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(answers, (std::vector<std::string>{"Play"}));

    // Each end of the request closes with "Play": the close of the advertisement, a failed load, a failed show.
    enum class End { Closed, FailedToLoad, FailedToShow };
    for (End end : {End::Closed, End::FailedToLoad, End::FailedToShow}) {
        answers.clear();
        Script script;
        // Each end changes one step only: a failed load never reaches the show, and a failed show
        // needs a load that worked.
        script.load = end == End::FailedToLoad ? Script::Load::Error : Script::Load::Ok;
        script.show = end == End::FailedToShow ? Script::Show::Error : Script::Show::Ok;
        engine::AdNetwork::SetScripted(engine::AdKind::Interstitial, script);
        loader.RequestLoadAdBackground(); // the preload ends as this end's script says
        Frames(2);
        Open({0, 3});
        TapButton(popup->playButton);
        // The tap's own Settle finds nothing closing while the request is still running. These
        // frames let it end, and the second Settle then waits for the popup to close.
        Frames(3);
        Settle();
        // Exactly one "Play" is expected, so an end that reported twice would fail here as well as
        // one that reported nothing.
        EXPECT_EQ(answers, (std::vector<std::string>{"Play"})) << static_cast<int>(end);
        EXPECT_FALSE(IsOpen());
        // The next round depends on this, since a busy loader drops a new request.
        EXPECT_FALSE(loader.IsLoading());
    }

    // A request dropped while the loader is busy leaves the popup open, and Play works again afterwards.
    answers.clear();
    Script never;
    // The load neither succeeds nor fails, so only the loader's timeout can free it again.
    never.load = Script::Load::Never;
    engine::AdNetwork::SetScripted(engine::AdKind::Interstitial, never);
    Open({0, 3});
    loader.ShowMobAd({}); // another request waits behind the loading window
    ASSERT_TRUE(loader.IsLoading());
    // Called directly instead of tapped, so the check does not depend on the button being
    // reachable while the other request is waiting.
    popup->OnClickPlay();
    Frames(3);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(answers.empty());
    // 310 frames: ten seconds at 30 frames a second, and ten frames to spare.
    Frames(10 * 30 + 10); // the other request times out
    ASSERT_FALSE(loader.IsLoading());
    EXPECT_TRUE(answers.empty()) << "the dropped request left nothing to run";
    // The script must be replaced before the next tap, or that request would wait for the timeout
    // too.
    engine::AdNetwork::SetScripted(engine::AdKind::Interstitial, Script{});
    TapButton(popup->playButton);
    Frames(3);
    Settle();
    EXPECT_EQ(answers, (std::vector<std::string>{"Play"}));
}

TEST_F(VoReadyPopupHandlerTest, BeforeTheFirstConnectionOnlyABuildWithoutAdsStarts) {
    struct Case {
        AdsType ads;
        int level;
        std::vector<std::string> answers;
        std::vector<std::string> shown;
    };
    // The director's start gate holds every level, not only those that ask for an advertisement.
    const Case cases[] = {
        {AdsType::CLOSE, 3, {"Play"}, {}},
        {AdsType::DEBUG, 3, {}, {"top tip Wait For The Game Data To Load"}},
        {AdsType::DEBUG, 1, {}, {"top tip Wait For The Game Data To Load"}},
    };
    for (const Case& c : cases) {
        // Each case needs a director that has not yet seen a connection. The reset also removes
        // both services, which is why they are installed again before StartDirector.
        ResetStatics();
        DirectorServices::Install(std::make_unique<RecordingServices>(shown));
        IPlatformServices::Install(&platform);
        answers.clear();
        shown.clear();
        StartDirector(c.ads, false);
        Open({0, c.level});
        TapButton(popup->playButton);
        Frames(3);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(shown, c.shown);
        // A refused start leaves the popup open, and it has to be closed before the next Open. The
        // "Cancel" this adds is cleared before answers are compared again.
        if (IsOpen()) {
            TapButton(popup->closeButton);
        }
    }

    // The first connected report starts the wrapper; then the same tap goes through the interstitial, which the
    // desktop service loads in 0.5 s and closes 2 s after it showed.
    engine::DeviceBridge::SetConnected(true);
    WaitForWrapper();
    answers.clear();
    Open({0, 3});
    TapButton(popup->playButton);
    // 90 frames are three seconds, enough for the 0.5 s load and the 2 s show together.
    Frames(3 * 30);
    Settle();
    EXPECT_EQ(answers, (std::vector<std::string>{"Play"}));
}

TEST_F(VoReadyPopupHandlerTest, FromClearStampsTheRateDateEvenOnCancel) {
    // A fixed clock makes the stamp predictable. The time of day is set to 09:30:05 on purpose:
    // the stamp expected below keeps the date and has midnight as its time.
    engine::WallClock::UseManual(engine::DateTime(2026, 3, 1, 9, 30, 5, engine::DateTimeKind::Local));
    RateDate() = "";
    // Without the third parameter the popup was not opened from the clear popup, so neither the
    // date nor the flag may change.
    Open({0, 4});
    EXPECT_EQ(RateDate(), "");
    EXPECT_FALSE(VoDirector::isRatePopupOpened);
    TapButton(popup->closeButton);

    Open({0, 5, true});
    // Checked before any tap: the flag is set by opening alone, so cancelling afterwards makes no
    // difference.
    EXPECT_TRUE(VoDirector::isRatePopupOpened);
    TapButton(popup->closeButton);
    EXPECT_EQ(answers, (std::vector<std::string>{"Cancel", "Cancel"}));
    EXPECT_EQ(RateDate(), "2026/03/01 00:00:00");
    // Saved, not only changed: a reload finds it.
    const auto saved = records->records.find(DataContainer::Data()->gameData->key);
    ASSERT_NE(saved, records->records.end());
    EXPECT_NE(saved->second.find("2026/03/01 00:00:00"), std::string::npos);
}

TEST_F(VoReadyPopupHandlerTest, AParameterThatNamesNoLevelFillsNothing) {
    // In order: the level is missing, the pack is a string, the level is a float, the third value
    // is an int instead of a bool, the pack is past the end, the level is past the end, and the
    // pack is negative.
    const engine::VariantArray cases[] = {
        {0}, {"0", 1}, {0, 1.0f}, {0, 1, 1}, {99, 0}, {0, 999}, {-1, 0},
    };
    for (const auto& param : cases) {
        // Cleared in each round, so that every bad parameter has to report a problem of its own.
        problems.clear();
        Open(param);
        EXPECT_EQ(popup->currentLv, nullptr);
        EXPECT_FALSE(problems.empty());
        TapButton(popup->closeButton);
    }
    problems.clear();
    // A bare number instead of an array is refused as well. No frame runs before the checks, so
    // the parameter is examined during ShowPopup itself.
    ASSERT_TRUE(VoScene::ShowPopup(VoReadyPopupHandler::kPopupName, 3));
    EXPECT_EQ(popup->currentLv, nullptr);
    EXPECT_FALSE(problems.empty());
}

TEST_F(VoReadyPopupHandlerTest, TheHavingFunAnswerOpensTheRatingOrTheFeedbackPopup) {
    // Stands in for a popup that is not built here. It is made after SetUp has changed to "Main",
    // so it is registered by hand. Its `params` gains one entry for each opening, which the counts
    // below rely on.
    auto stand = [this](const char* name) {
        SceneMember member = BuildSceneMember(name, popupRoot->transform(), 14);
        auto* handler = member.member->AddComponent<RecordingPopup>();
        VoScene::RegistPopup(member.member);
        return handler;
    };
    RecordingPopup* rate = stand("RatePopup");
    RecordingPopup* feedback = stand("FeedbackPopup");
    int rated = 0;
    // The handler captures the local counter by reference, so the event must not be raised after
    // this test's body has ended.
    VoReadyPopupHandler::onRated += engine::Delegate<>::Bind(popup, "rated", [&rated] { ++rated; });
    Data::GameDataRecord& record = DataContainer::Data()->gameData->record();
    record.isRated = false;

    // No answer, or one that is not yes or no, opens nothing.
    popup->OnCloseHavingFunPopup({});
    popup->OnCloseHavingFunPopup("Close");
    Frames(2);
    EXPECT_FALSE(VoScene::IsPopupOpen());

    // A "no" leads to the feedback popup. Closing that one with `true` must not be taken for a
    // "yes" to the rating, so the rating popup stays unopened.
    popup->OnCloseHavingFunPopup(false);
    Frames(2);
    EXPECT_EQ(feedback->params.size(), 1u);
    ASSERT_TRUE(VoScene::ClosePopup("FeedbackPopup", true));
    Frames(2);
    EXPECT_TRUE(rate->params.empty());

    // The first confirmation of the rating raises the event and saves the mark; a later one only saves it.
    struct Case {
        engine::Variant answer;
        int raised;
        bool isRated;
    };
    // The rounds build on each other and `raised` is a running total: refusing leaves it at 0, the
    // first yes makes it 1, and the second yes keeps it at 1 because the mark is already set.
    const Case cases[] = {{false, 0, false}, {true, 1, true}, {true, 1, true}};
    for (const Case& c : cases) {
        popup->OnCloseHavingFunPopup(true);
        Frames(2);
        EXPECT_TRUE(VoScene::IsPopupOpen("RatePopup"));
        ASSERT_TRUE(VoScene::ClosePopup("RatePopup", c.answer));
        Frames(2);
        EXPECT_EQ(rated, c.raised);
        EXPECT_EQ(record.isRated, c.isRated);
    }
    // One opening per round: a rating already given does not stop the popup from opening when the
    // answer is yes.
    EXPECT_EQ(rate->params.size(), 3u);
    const auto saved = records->records.find(DataContainer::Data()->gameData->key);
    ASSERT_NE(saved, records->records.end());
    EXPECT_NE(saved->second.find("\"isRated\":true"), std::string::npos);
}

} // namespace
} // namespace playtest
