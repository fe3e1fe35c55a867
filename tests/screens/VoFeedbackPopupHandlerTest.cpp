/*
 * Tests the feedback popup with its real handler, a fake PlayScene behind it and a scripted store
 * review. Closing the popup passes True for the sure button or False for the close button to the
 * caller's callback; the sure button also requests a review, whose reported launch raises
 * GAME_FEEDBACK and pays coins. The show, the close and the review need frames, so the tests step
 * frames between acting and checking. Wallet, event listeners and review state are process-wide
 * and are reset on both sides of each test.
 */
#include "tests/play/PlayFixture.h"
#include "tests/screens/ScreenFakes.h"
#include "tests/support/DiskStore.h"

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "economy/VoCoinManager.h"
#include "engine/audio/Audio.h"
#include "engine/services/StoreReview.h"
#include "foundation/EventManager.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/GGReviewControl.h"
#include "platform/PlatformControl.h"
#include "screens/FeedbackPopupLayout.h"
#include "screens/VoFeedbackPopupHandler.h"

#include <memory>

#include <string>
#include <vector>

namespace {

using namespace screentest;

class VoFeedbackPopupHandlerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        ResetReview();
        Kelpwise::Wallet::ResetForTests();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
        AddFake<FakeScene>("PlayScene", gameRoot, 8, trace);
        handler = BuildFeedbackPopup(popupRoot->transform(), 12);
        VoScene::ChangeTo("PlayScene");
        trace.clear();
    }
    void TearDown() override {
        ResetReview();
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        wallet.reset();
        Kelpwise::Wallet::ResetForTests();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }
    // Runs frames only while the popup is busy, and stops after 120 so that an animation that does
    // not end cannot hang the run. Reaching the limit is not reported here; the checks after the
    // call have to catch it.
    static void StepWhile(bool (*busy)()) {
        for (int i = 0; i < 120 && busy(); ++i) {
            Frames(1);
        }
    }
    static void ResetReview() {
        engine::StoreReview::Reset();
        GGReviewControl::ResetInstance();
        PlatformControl::ResetInstance();
        PlatformControl::ResetPlatformType();
        EventManager::Reset();
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    VoFeedbackPopupHandler* handler = nullptr;
    std::vector<std::string> trace;
};

TEST_F(VoFeedbackPopupHandlerTest, EachButtonClosesWithItsAnswer) {
    struct Case {
        const char* button;
        const char* answer;
    };
    for (const Case c : {Case{"btnSure", "True"}, Case{"btnClose", "False"}}) {
        ASSERT_TRUE(VoScene::ShowPopup("FeedbackPopup", {},
                                       [this](const engine::Variant& answer) { trace.push_back(Show(answer)); }));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
        // A tap during the show is ignored.
        handler->OnClickSure();
        EXPECT_TRUE(VoScene::IsPopupOpen("FeedbackPopup"));
        StepWhile(&VoScene::IsPopupShowing);

        Tap(DesignScreen(handler->transform()->Find("panel")->Find(c.button)->position()));
        StepWhile(&VoScene::IsPopupClosing);
        // A single entry also proves that the early OnClickSure did nothing: in the btnClose pass
        // it would otherwise have answered True.
        EXPECT_EQ(trace, std::vector<std::string>{c.answer}) << c.button;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
        trace.clear();
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// "SURE" asks the store for its review; only a launch the store reports as successful announces the feedback and
// pays the 2 coins.
TEST_F(VoFeedbackPopupHandlerTest, OnlyAReportedLaunchOfTheReviewPaysAndAnnounces) {
    struct Case {
        const char* name;
        engine::StoreReview::Script script;
        int events;
        int coins;
    };
    // Fields left out keep the script's defaults, which succeed as the first case shows, so each
    // later case fails at a single point of the request or launch.
    const Case cases[] = {
        {"launched", {}, 1, 2},
        {"launch not successful", {.launchSuccessful = false}, 0, 0},
        {"launch error", {.launchError = engine::ReviewErrorCode::ErrorUnknown}, 0, 0},
        {"request error", {.requestError = engine::ReviewErrorCode::NetworkError}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets open the pass: one restarts requestCount for the check of 1 below, the other
        // drops the previous listener, which refers to a counter that no longer exists.
        engine::StoreReview::Reset();
        EventManager::Reset();
        engine::StoreReview::SetScript(c.script);
        int events = 0;
        EventManager::AddEventListener(
            EventKey::GAME_FEEDBACK,
            EventManager::Listener::Static("feedback", [&events](EventMessageArgs*) { ++events; }));
        const int coins = VoCoinManager::Amount();
        ASSERT_TRUE(VoScene::ShowPopup("FeedbackPopup", {},
                                       [this](const engine::Variant& answer) { trace.push_back(Show(answer)); }));
        StepWhile(&VoScene::IsPopupShowing);
        handler->OnClickSure();
        StepWhile(&VoScene::IsPopupClosing);
        // The answer is True in the failing cases too: the caller learns which button was chosen,
        // not what the store did.
        EXPECT_EQ(trace, std::vector<std::string>{"True"});
        // The review may still be running once the popup has closed; without these frames the
        // expected zeros could pass merely because nothing had happened yet.
        Frames(12);
        EXPECT_EQ(engine::StoreReview::requestCount(), 1);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(VoCoinManager::Amount(), coins + c.coins);
        trace.clear();
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// On a store on disk: the 2 coins and what the feedback's listener records reach the disk in one commit.
TEST_F(VoFeedbackPopupHandlerTest, TheCoinsAndWhatTheFeedbackRecordsAreOneCommit) {
    testsupport::DiskStore disk;
    ASSERT_TRUE(disk.Opened());
    // The listener does as an achievement does: its state, saved at once.
    EventManager::AddEventListener(EventKey::GAME_FEEDBACK,
                                   EventManager::Listener::Static("feedback", [](EventMessageArgs*) {
                                       engine::PreferenceStore::Instance().SetInt("KW_QUEST_Feedback", 1);
                                       engine::PreferenceStore::Instance().Save();
                                   }));
    const int coins = VoCoinManager::Amount();
    std::vector<std::string> held;
    // Notes the coins and the quest value at the moment of a commit, so held gets one entry per
    // commit.
    disk.OnCommit([&held] {
        held.push_back(std::to_string(VoCoinManager::Amount()) + " quest " +
                       std::to_string(engine::PreferenceStore::Instance().GetInt("KW_QUEST_Feedback")));
    });
    ASSERT_TRUE(VoScene::ShowPopup("FeedbackPopup"));
    StepWhile(&VoScene::IsPopupShowing);
    disk.Reset();
    handler->OnClickSure();
    StepWhile(&VoScene::IsPopupClosing);
    Frames(12);
    // Two commits would give two entries, the first perhaps with the coins but not the quest.
    // Starting from 0 coins, the one entry expected is "2 quest 1". held is not cleared after the
    // show, so a commit made while opening would fail the test as well.
    EXPECT_EQ(held, std::vector<std::string>{std::to_string(coins + 2) + " quest 1"});
}

} // namespace
