#include "tests/play/ResultPopupFixture.h"

#include "board_rules/RiZadezadGameState.h"
#include "economy/VoCoinManager.h"
#include "engine/services/Analytics.h"
#include "platform/AnalyticsConfig.h"
#include "platform/FirebaseConfig.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "play/ContinuePopupLayout.h"
#include "play/VoContinuePopupHandler.h"
#include "tests/economy/LateRewardAds.h"

#include <algorithm>

namespace playtest {
namespace {

using GS = RiZadezadGameState;

// The popup reads its parameter by position: state, a count that raises the price by 10 for each
// purchase, a flag these tests leave false, and the tutorial flag. Number and type of the parts
// matter too, as the malformed cases at the end show.
engine::Variant Offer(GS state, int bought, bool tutorial) {
    return engine::VariantArray{state, bought, false, tutorial};
}

// Advertisements off by the build, so a rewarded video's reward comes inside the request.
class VoContinuePopupHandlerTest : public ResultPopupFixture {
protected:
    void SetUp() override {
        ResultPopupFixture::SetUp();
        VAZizAdConfig::SetAdsType(AdsType::CLOSE);
        FirebaseConfig::SetIsEnableFireBase(true);
        FirebaseControl::Instance()->Init();
        engine::GameObject::Create("Coins")->AddComponent<VoCoinManager>();
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Info)
                infos.emplace_back(text);
        });
        aset = BuildContinuePopup(popupRoot->transform(), 13, VoContinuePopupHandler::kAsetPopupName);
        plain = BuildContinuePopup(popupRoot->transform(), 14, VoContinuePopupHandler::kPopupName);
        store = StandIn("StorePopup", 15);
        cover = StandIn("CoverPopup", 16);
        Start();
        Frames(1);
    }
    void TearDown() override {
        engine::Analytics::Reset();
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        GoogleMobAds::VAZizAdLoadRewarded::ResetInstance();
        FirebaseControl::ResetInstance();
        ResetPlatformStatics();
        ResultPopupFixture::TearDown();
    }
    engine::Transform* Panel(VoContinuePopupHandler* h) const { return h->transform()->Find("panel"); }
    // One letter per button shown: u(se), c(oin), a(d), f(ree), g(ive up), else '-'.
    std::string Offered(VoContinuePopupHandler* h) const {
        // Places are fixed, so "-ca-g" reads as coin, advertisement and give up shown, use and
        // free hidden. Paths start at the panel.
        const std::pair<const char*, char> buttons[] = {
            {"normalBtnRoot/useBtnRoot/btnUse", 'u'},
            {"normalBtnRoot/coinBtnRoot/btnCoin", 'c'},
            {"normalBtnRoot/coinBtnRoot/btnShowAd", 'a'},
            {"tutorialBtnRoot/btnFree", 'f'},
            {"normalBtnRoot/btnGiveUp", 'g'},
        };
        std::string out;
        for (const auto& [path, letter] : buttons)
            out += Shown(Panel(h), path) ? letter : '-';
        return out;
    }
    static std::string Text(const engine::Ref<engine::TextMesh>& mesh) { return mesh->text(); }
    // Joined by single spaces, so "" proves that nothing was sent and one bare name proves that it
    // was sent once.
    static std::string Events() {
        std::string joined;
        for (const std::string& name : engine::Analytics::eventNames())
            joined += (joined.empty() ? "" : " ") + name;
        return joined;
    }
    std::vector<std::string> ContinueLogs() const {
        std::vector<std::string> found;
        // rfind with position 0 can match only at the start of the line, so it serves as a prefix
        // test and does not search the rest.
        std::copy_if(infos.begin(), infos.end(), std::back_inserter(found),
                     [](const std::string& line) { return line.rfind("[CustomLog][UX_Continue]", 0) == 0; });
        return found;
    }
    // A popup of someone else over the offer.
    void Cover() {
        ASSERT_TRUE(VoScene::ShowPopup("CoverPopup"));
        StepUntil([] { return !VoScene::IsPopupShowing(); });
    }
    static void Uncover() {
        ASSERT_TRUE(VoScene::ClosePopup("CoverPopup"));
        FinishClose();
    }

    VoContinuePopupHandler* aset = nullptr;
    VoContinuePopupHandler* plain = nullptr;
    RecordingPopup* store = nullptr;
    RecordingPopup* cover = nullptr;
    std::vector<std::string> infos;
};

TEST_F(VoContinuePopupHandlerTest, TheOfferFollowsTheStateTheWalletTheTutorialFlagAndThePrice) {
    struct Case {
        GS state;
        int bought, shuffles, timers;
        bool tutorial;
        const char* offered;
        const char* title;
        const char* coinLabel; // "" when the coin button is hidden
        int price;
    };
    // The item that counts depends on the state: TIMEOVER looks at timers, STUCK and LOSE at
    // shuffles, so three timers do not help a LOSE and two shuffles do not help a TIMEOVER. With
    // the item at hand the use button replaces coin and advertisement; the tutorial flag overrides
    // both and leaves only the free button. The price is 60 plus 10 for each earlier purchase:
    // bought 2 gives 80.
    const Case cases[] = {
        {GS::STUCK, 0, 1, 0, false, "u---g", "OUT OF MOVES", "", 60},
        {GS::LOSE, 0, 0, 3, false, "-ca-g", "OUT OF MOVES", "SHUFFLE", 60},
        {GS::STUCK, 1, 0, 0, false, "-ca-g", "OUT OF MOVES", "SHUFFLE", 70},
        {GS::TIMEOVER, 2, 2, 0, false, "-ca-g", "OUT OF TIME", "CONTINUE", 80},
        {GS::TIMEOVER, 0, 0, 1, false, "u---g", "OUT OF TIME", "", 60},
        {GS::STUCK, 0, 1, 0, true, "---f-", "OUT OF MOVES", "", 60},
        {GS::TIMEOVER, 0, 0, 0, true, "---f-", "OUT OF TIME", "", 60},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.state)) + " bought " + std::to_string(c.bought) +
                                 " shuffles " + std::to_string(c.shuffles) + " timers " + std::to_string(c.timers) +
                                 (c.tutorial ? " tutorial" : "");
        // Both counts are set for every row, so no row inherits items from the one before.
        SetItem("shuffle", c.shuffles);
        SetItem("timer", c.timers);
        Open(VoContinuePopupHandler::kAsetPopupName, Offer(c.state, c.bought, c.tutorial));
        EXPECT_EQ(Offered(aset), c.offered) << what;
        EXPECT_EQ(Text(aset->titleText), c.title) << what;
        EXPECT_EQ(Text(aset->descText), c.state == GS::TIMEOVER ? "TIME IS OVER!\nGET EXTRA TIME TO CONTINUE."
                                                                : "NO MORE POSSIBLE MOVES!\nSHUFFLE TO CONTINUE.")
            << what;
        EXPECT_EQ(Shown(Panel(aset), "itemInfo/timerRoot"), c.state == GS::TIMEOVER) << what;
        EXPECT_EQ(Shown(Panel(aset), "itemInfo/shuffleRoot"), c.state != GS::TIMEOVER) << what;
        EXPECT_EQ(Shown(aset->transform(), "top/topTimer"), c.state == GS::TIMEOVER) << what;
        EXPECT_EQ(aset->needCoin, c.price) << what;
        if (*c.coinLabel != '\0') {
            EXPECT_EQ(Text(aset->continueText), c.coinLabel) << what;
            EXPECT_EQ(Text(aset->coinAmount), std::to_string(c.price)) << what;
        }
        // The game's own data set hides the heart information.
        EXPECT_EQ(aset->heartInfo->transform()->localScale().x, 0.0f) << what;
        c.tutorial ? aset->OnClickFree() : aset->OnClickGiveUp();
        FinishClose();
        EXPECT_EQ(answer.value_or("<open>"), c.tutorial ? "Free" : "GiveUp") << what;
    }
    // Choosing takes nothing from the wallet: the play scene does.
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("timer"), 0);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoContinuePopupHandlerTest, EachAnswerLogsItsCodeAndOnlyTheFirstTapCounts) {
    struct Case {
        GS state;
        int shuffles;
        bool tutorial;
        const char* button;
        const char* answer;
        const char* code;
        int coinsLeft;
        std::string_view events;
    };
    // Every row is opened with bought 1, so the coin price is 70 and the Coin row ends with 100 -
    // 70 = 30. The code in the log names the answer: 0 ShowAd, 1 Coin, 2 GiveUp, 3 Free, 4 Use.
    // Only the advertisement and the coins send an analytics event.
    const Case cases[] = {
        {GS::STUCK, 0, false, "normalBtnRoot/coinBtnRoot/btnShowAd", "ShowAd", "0", 100,
         AnalyticsConfig::RELIVE_WATCH_AD},
        {GS::STUCK, 0, false, "normalBtnRoot/coinBtnRoot/btnCoin", "Coin", "1", 30, AnalyticsConfig::RELIVE_COST_COIN},
        {GS::TIMEOVER, 0, false, "normalBtnRoot/btnGiveUp", "GiveUp", "2", 100, ""},
        {GS::STUCK, 0, true, "tutorialBtnRoot/btnFree", "Free", "3", 100, ""},
        {GS::LOSE, 1, false, "normalBtnRoot/useBtnRoot/btnUse", "Use", "4", 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        SetItem("shuffle", c.shuffles);
        SetItem("coin", 100);
        // Logs and events pile up over the rows; without clearing them the exact comparisons below
        // would see earlier answers as well.
        infos.clear();
        engine::Analytics::Reset();
        Open(VoContinuePopupHandler::kAsetPopupName, Offer(c.state, 1, c.tutorial));
        // Tapping the place on screen, and not calling the handler, also proves that the button is
        // wired and lies where it can be hit.
        Tap(DesignScreen(Panel(aset)->Find(c.button)->position()));
        // Later taps of any button, before the close has run out, answer nothing more and pay nothing.
        aset->OnClickCoin();
        aset->OnClickUse();
        aset->OnClickGiveUp();
        aset->OnClickShowAd();
        FinishClose();
        EXPECT_EQ(answer.value_or("<open>"), c.answer);
        EXPECT_EQ(ContinueLogs(), std::vector<std::string>{"[CustomLog][UX_Continue][" + std::string(c.code) + "][]"});
        EXPECT_NE(std::find(infos.begin(), infos.end(), VoContinuePopupHandler::kAsetPopupName), infos.end());
        EXPECT_EQ(VoCoinManager::Amount(), c.coinsLeft);
        EXPECT_EQ(Events(), c.events);
        // Only the Coin row leaves less than 100, so coinsLeft also tells which row should play
        // the purchase sound.
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying(c.coinsLeft < 100 ? "button_buy" : "button_common"));
        EXPECT_FALSE(VoScene::IsPopupOpen());
    }
    // The other popup name closes itself the same way.
    SetItem("shuffle", 1);
    Open(VoContinuePopupHandler::kPopupName, Offer(GS::STUCK, 0, false));
    TapOn(Panel(plain)->Find("normalBtnRoot/useBtnRoot/btnUse"));
    EXPECT_EQ(answer.value_or("<open>"), "Use");
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("shuffle"), 1);
}

TEST_F(VoContinuePopupHandlerTest, ShortCoinsOpenTheStoreOverTheOfferAndPayNothing) {
    // One coin short of the first price of 60. Further down exactly 60 is enough, which puts the
    // limit at less than the price, not at less than or equal to it.
    SetItem("coin", 59);
    Open(VoContinuePopupHandler::kAsetPopupName, Offer(GS::STUCK, 0, false));
    TapOn(Panel(aset)->Find("normalBtnRoot/coinBtnRoot/btnCoin"));
    EXPECT_EQ(VoScene::CurrentPopup(), store->gameObject());
    EXPECT_EQ(store->params.size(), 1u);
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(VoCoinManager::Amount(), 59);
    ASSERT_TRUE(VoScene::ClosePopup("StorePopup"));
    FinishClose();
    SetItem("coin", 60);
    TapOn(Panel(aset)->Find("normalBtnRoot/coinBtnRoot/btnCoin"));
    EXPECT_EQ(answer.value_or("<open>"), "Coin");
    EXPECT_EQ(VoCoinManager::Amount(), 0);
}

TEST_F(VoContinuePopupHandlerTest, UnderAnotherPopupTheOfferClosesNothingAndARewardWaitsForItsTurn) {
    // 100 coins cover the price of 60, so only the popup on top can be what stops the payment.
    SetItem("coin", 100);
    Open(VoContinuePopupHandler::kAsetPopupName, Offer(GS::TIMEOVER, 0, false));
    Cover();
    // A coin tap whose close would be refused pays nothing; the other answers are ignored too.
    aset->OnClickCoin();
    aset->OnClickGiveUp();
    EXPECT_EQ(VoCoinManager::Amount(), 100);
    EXPECT_EQ(VoScene::CurrentPopup(), cover->gameObject());
    // The refused taps must not use up the single answer, which the video below still needs.
    EXPECT_FALSE(aset->isDone);

    // The video's reward comes while the other popup is on top: the offer closes once that popup has gone.
    aset->OnClickShowAd();
    Frames(3);
    EXPECT_EQ(VoScene::CurrentPopup(), cover->gameObject());
    EXPECT_FALSE(answer.has_value());
    Uncover();
    // One frame lets the offer notice that it is on top again and begin the close that it held
    // back.
    Frames(1);
    FinishClose();
    EXPECT_EQ(answer.value_or("<open>"), "ShowAd");
    EXPECT_FALSE(VoScene::IsPopupOpen());
    EXPECT_EQ(Events(), AnalyticsConfig::RELIVE_WATCH_AD);

    // A reward after the offer has answered changes nothing.
    Open(VoContinuePopupHandler::kAsetPopupName, Offer(GS::TIMEOVER, 0, false));
    TapOn(Panel(aset)->Find("normalBtnRoot/btnGiveUp"));
    aset->OnClickShowAd();
    Frames(3);
    EXPECT_EQ(answer.value_or("<open>"), "GiveUp");
    // One line for ShowAd and one for GiveUp; the late reward adds no third.
    EXPECT_EQ(ContinueLogs().size(), 2u);
}

TEST_F(VoContinuePopupHandlerTest, EveryOpeningAsksForAnInterstitial) {
    economytest::StartLateRewardAds(1.0f);
    engine::AdNetwork::Script card;
    card.showSeconds = 1.0f;
    engine::AdNetwork::SetScripted(engine::AdKind::Interstitial, card);
    // Three openings in a row rule out an interstitial that comes only the first time or every
    // second time.
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        // The test shows the popup itself, to look while the show is still under way, so the old
        // answer is cleared by hand; otherwise the previous GiveUp would pass for the new one.
        answer.reset();
        ASSERT_TRUE(VoScene::ShowPopup(VoContinuePopupHandler::kAsetPopupName, Offer(GS::STUCK, opening, false),
                                       [this](const engine::Variant& result) { answer = result.ToString(); }));
        StepUntil([] { return engine::AdNetwork::IsFullScreenAdShowing(); });
        EXPECT_TRUE(engine::AdNetwork::IsFullScreenAdShowing());
        EXPECT_TRUE(VoScene::IsPopupShowing()) << "the offer's show stands while the card is up";
        StepUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); });
        StepUntil([] { return !VoScene::IsPopupShowing(); });
        Frames(10);
        aset->OnClickGiveUp();
        FinishClose();
        EXPECT_EQ(answer.value_or("<open>"), "GiveUp");
    }
}

TEST_F(VoContinuePopupHandlerTest, AMalformedOfferLogsAndLeavesThePreviousOfferShown) {
    SetItem("shuffle", 1);
    // This good offer leaves values to compare with: bought 1 makes the price 70, and STUCK makes
    // the title OUT OF MOVES.
    Open(VoContinuePopupHandler::kAsetPopupName, Offer(GS::STUCK, 1, false));
    TapOn(Panel(aset)->Find("normalBtnRoot/btnGiveUp"));
    // Each entry breaks one rule: three parts where four are due, a bare 5 in place of a state,
    // WIN as a state that gets no offer, and a float as the count. The last would show OUT OF TIME
    // if it were taken over.
    const engine::Variant malformed[] = {
        engine::VariantArray{GS::STUCK, 1, false},
        engine::VariantArray{5, 1, false, false},
        engine::VariantArray{GS::WIN, 1, false, false},
        engine::VariantArray{GS::TIMEOVER, 1.0f, false, false},
    };
    for (const engine::Variant& param : malformed) {
        problems.clear();
        Open(VoContinuePopupHandler::kAsetPopupName, param);
        EXPECT_EQ(problems.size(), 1u) << param.ToString();
        EXPECT_EQ(Text(aset->titleText), "OUT OF MOVES") << param.ToString();
        EXPECT_EQ(aset->needCoin, 70) << param.ToString();
        TapOn(Panel(aset)->Find("normalBtnRoot/btnGiveUp"));
        EXPECT_EQ(answer.value_or("<open>"), "GiveUp");
    }
}

} // namespace
} // namespace playtest
