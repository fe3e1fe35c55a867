// The daily reward popup over a scene: the day it offers, the marks of the days gone by, the claim and the doubled
// claim with what they pay and record in one commit, a run ended with the popup up, the taps it ignores, its own
// close, and rewarded advertisements that end after today's reward was taken or the popup was gone.
#include "tests/economy/EconomyPopupFixture.h"

#include "data/ResourceFileSystem.h"
#include "data/schema/GameData.h"
#include "economy/DailyRewardPopupLayout.h"
#include "economy/GiftPopupLayout.h"
#include "economy/VoCoinManager.h"
#include "economy/VoDailyRewardPopupHandler.h"
#include "economy/VoGiftPopupHandler.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/services/AdNetwork.h"
#include "engine/text/WallClock.h"
#include "game_helpers/CommonFunc.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

using RewardType = DailyRewardItem::RewardType;

// Puts the popup into a scene whose clock stands at noon on 2026/3/10. A test stores the day last
// taken, shows the popup, claims or closes it, and then compares the stored day, the received
// flags, the wallet and the result handed to the opener.
class VoDailyRewardPopupHandlerTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        ResetStatics();
        // Gathers the text of the log, so that a test can count a message that has no other
        // visible effect.
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        // The helpers store 2026/3/9 as the date of the last claim, so this fixed date makes a
        // reward due without depending on the real calendar.
        engine::WallClock::UseManual(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Local));
        CommonFunc::Reset();
        engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
        popup = BuildDailyRewardPopup(popupRoot->transform(), 13);
        BuildGiftPopup(popupRoot->transform(), 14);
        Start();
    }
    void TearDown() override {
        ResetStatics();
        engine::WallClock::Reset();
        CommonFunc::Reset();
        // Only a test on a disk store sets storeDir. The store is closed first, so that it no
        // longer has a file open in the folder when the folder object goes.
        if (storeDir) {
            engine::PreferenceStore::Instance().Close();
            storeDir.reset();
        }
        EconomyPopupFixture::TearDown();
    }
    static void ResetStatics() {
        ResetPlatformStatics();
        EventManager::Reset();
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        VoGiftPopupHandler::ResetStatics();
    }

    // Opens the popup on day `index` (the day after the one last taken, on an earlier day); `settle` lets its show end.
    void OpenDay(int index, bool settle = true) { OpenAfter(index - 1, settle); }
    // Opens the popup with `last` stored as the day last taken, on 2026/3/9.
    void OpenAfter(int last, bool settle = true) {
        StoreTaken(last, 2026, 3, 9);
        Show(settle);
    }
    // Sets the four values in the store but does not save them; a test that reopens the store from
    // disk has to call Save itself.
    static void StoreTaken(int last, int year, int month, int day) {
        engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
        prefs.SetInt(VoDailyRewardPopupHandler::kRewardIndexKey, last);
        prefs.SetInt(VoDailyRewardPopupHandler::kRewardYearKey, year);
        prefs.SetInt(VoDailyRewardPopupHandler::kRewardMonthKey, month);
        prefs.SetInt(VoDailyRewardPopupHandler::kRewardDayKey, day);
    }
    // "index yyyy/m/d" of the day last taken.
    static std::string Taken() {
        // The default -9 tells a missing index from -1, which stands for no day taken yet.
        const engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
        return std::to_string(prefs.GetInt(VoDailyRewardPopupHandler::kRewardIndexKey, -9)) + " " +
               std::to_string(prefs.GetInt(VoDailyRewardPopupHandler::kRewardYearKey)) + "/" +
               std::to_string(prefs.GetInt(VoDailyRewardPopupHandler::kRewardMonthKey)) + "/" +
               std::to_string(prefs.GetInt(VoDailyRewardPopupHandler::kRewardDayKey));
    }
    void Show(bool settle = true) {
        // The callback adds whatever the popup closes with to results, so the length of that list
        // also shows how often the opener was answered. A failed assertion here leaves only this
        // helper, not the calling test.
        ASSERT_TRUE(VoScene::ShowPopup(VoDailyRewardPopupHandler::kPopupName, {},
                                       [this](const engine::Variant& result) { results.push_back(result); }));
        if (settle)
            StepWhile([] { return VoScene::IsPopupShowing(); });
    }
    // Clears every day before copying, so nothing carries over from an earlier case, and an empty
    // list means no day received. The copy writes over existing elements, so flags must not be
    // longer than the record's list.
    static void SetFlags(const std::vector<bool>& flags) {
        std::vector<bool>& received = DataContainer::Data()->gameData->record().dailyRewardReceived;
        std::fill(received.begin(), received.end(), false);
        std::copy(flags.begin(), flags.end(), received.begin());
    }
    static bool Flag(int day) {
        return DataContainer::Data()->gameData->record().dailyRewardReceived[static_cast<std::size_t>(day)];
    }
    // One character per cell: "-" no mark, "v" checked, "x" failed.
    std::string Marks() const {
        std::string marks;
        for (const auto& day : popup->days) {
            const engine::Sprite* check = day->claimCheck.Get();
            // An inactive mark reads as "-" whatever sprite it carries. An active one with an
            // unexpected sprite gives "?", which shows up in the compared string.
            marks += !check->gameObject()->activeSelf() ? '-'
                     : check->spriteName() == "checked" ? 'v'
                     : check->spriteName() == "failed"  ? 'x'
                                                        : '?';
        }
        return marks;
    }
    std::string Today() const { return popup->todayReward->spriteName() + " " + popup->todayAmount->text(); }
    // Overwrites the reward held by the cell itself, which is what a claim pays, so a test can
    // choose a type and amount of its own.
    void SetDay(int day, RewardType type, int amount) {
        popup->days[static_cast<std::size_t>(day)]->type = type;
        popup->days[static_cast<std::size_t>(day)]->amount = amount;
    }
    // "COIN 50"-like texts of the results handed to the opener.
    std::vector<std::string> Results() const {
        std::vector<std::string> texts;
        for (const engine::Variant& result : results) {
            const engine::VariantArray* items = result.GetArray();
            // A result that is not exactly a reward type followed by an int becomes "? " plus its
            // text. For null that text is empty, so a close without payment reads "? ".
            if (items == nullptr || items->size() != 2 || !(*items)[0].Is<RewardType>() || !(*items)[1].Is<int>()) {
                texts.push_back("? " + result.ToString());
                continue;
            }
            static const char* const kNames[] = {"COIN", "HINT", "SHUFFLE", "BOMB", "TIMER"};
            // The enum value is used as the index, so kNames must stay in the order of RewardType.
            texts.push_back(std::string(kNames[static_cast<int>((*items)[0].Get<RewardType>())]) + " " +
                            std::to_string((*items)[1].Get<int>()));
        }
        return texts;
    }
    // Waits for the show as well as the close, so it can be called right after either has begun.
    void Settle() {
        StepWhile([] { return VoScene::IsPopupShowing() || VoScene::IsPopupClosing(); });
    }
    static bool IsOpen() { return VoScene::IsPopupOpen(VoDailyRewardPopupHandler::kPopupName); }
    int LinesWith(std::string_view text) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [text](const std::string& l) { return l.find(text) != l.npos; }));
    }
    // The advertisement wrapper started over the scripted service: loads end at once, a shown video closes after
    // a second and its reward is reported `earnAfterClose` seconds after the close.
    static void StartAds(float earnAfterClose) {
        // The reward is reported only after the video has closed, which leaves a gap in which the
        // popup may already be claimed or gone. The scripts are set before Init, so the loads it
        // starts already follow them.
        engine::AdNetwork::Script script;
        script.showSeconds = 1.0f;
        script.earn = engine::AdNetwork::Script::Earn::AfterClose;
        script.earnAfterCloseSeconds = earnAfterClose;
        for (engine::AdKind kind : {engine::AdKind::Banner, engine::AdKind::Interstitial, engine::AdKind::Rewarded,
                                    engine::AdKind::RewardedInterstitial, engine::AdKind::AppOpen})
            engine::AdNetwork::SetScripted(kind, script);
        PlatformControl::Instance()->RegisterNetworkChange([](bool) {});
        engine::Engine::Step();
        GoogleMobAds::VAZizAdControl::Instance()->Init();
        // Initialisation takes some frames. The limit of ten keeps a start that does not finish
        // from hanging the test, and the assertion after the loop reports it.
        for (int i = 0; i < 10 && !GoogleMobAds::VAZizAdControl::Instance()->HasInit(); ++i)
            engine::Engine::Step();
        ASSERT_TRUE(GoogleMobAds::VAZizAdControl::Instance()->HasInit());
        engine::Engine::Step();
    }

    VoDailyRewardPopupHandler* popup = nullptr;
    std::vector<engine::Variant> results;
    std::vector<std::string> lines;
    // Empty unless a test works on a store on disk; TearDown takes its presence as the sign to
    // close that store.
    std::optional<TempDir> storeDir;
};

TEST_F(VoDailyRewardPopupHandlerTest, OffersTheDayAfterTheLastTakenAndMarksTheDaysBeforeItByTheirFlags) {
    struct Case {
        int last;        // the day last taken
        bool takenToday; // on 2026/3/10 rather than the day before
        std::vector<bool> flags;
        const char* marks;
        const char* today;
        int day;
        bool warned;
    };
    // With day 2 last taken on the day before, day 3 is offered, and the flags true, false, true
    // give "vxv" for days 0 to 2 and no mark from today on. After day 6 the cycle starts again at
    // day 0. An index outside the seven days, such as 9 or -5, also gives day 0 but reports one
    // problem.
    const Case cases[] = {
        {-1, false, {true, true, true, true, true, true, true}, "-------", "icon_top_coin x20", 0, false},
        {2, false, {true, false, true}, "vxv----", "icon_props_shuffle x1", 3, false},
        // A second cycle: days taken in the first one stay checked, today and later show nothing.
        {2, false, {true, true, true, true, true, true, true}, "vvv----", "icon_props_shuffle x1", 3, false},
        {5, false, {true, false, true, true, false, true}, "vxvvxv-", "icon_top_coin x100", 6, false},
        {6, false, {true, false, true}, "-------", "icon_top_coin x20", 0, false},
        // Opened again on the day it was taken (only a check does so): that day.
        {3, true, {true, false, true, true}, "vxv----", "icon_props_shuffle x1", 3, false},
        {9, false, {true, false, true}, "-------", "icon_top_coin x20", 0, true},
        {-5, false, {true, false, true}, "-------", "icon_top_coin x20", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        SetFlags(c.flags);
        // Emptied for each row, because the number of problems is compared with this row's warning
        // alone.
        problems.clear();
        StoreTaken(c.last, 2026, 3, c.takenToday ? 10 : 9);
        Show();
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(Today(), c.today);
        EXPECT_EQ(popup->todayIndex, c.day);
        EXPECT_EQ(problems.size(), c.warned ? 1u : 0u);
        // This date is stored as text with leading zeros, unlike the date last taken, which is
        // kept as three separate ints.
        EXPECT_EQ(engine::PreferenceStore::Instance().GetString(VoDailyRewardPopupHandler::kFirstDayKey), "2026/03/10");
        EXPECT_EQ(Taken(), std::to_string(c.last) + " 2026/3/" + (c.takenToday ? "10" : "9"))
            << "opening takes nothing";
        // The popup has to be gone before the next row can show it with a new stored day.
        ASSERT_TRUE(VoScene::ClosePopup(VoDailyRewardPopupHandler::kPopupName));
        Settle();
    }
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_daily"));
}

TEST_F(VoDailyRewardPopupHandlerTest, AClaimRecordsTheDayPaysItAndClosesWithWhatWasPaid) {
    VAZizAdConfig::SetAdsType(AdsType::CLOSE); // the doubled claim's advertisement counts as watched at once
    struct Case {
        const char* what;
        bool doubled;
        RewardType type;
        int amount;
        const char* item;
        int gained;
        const char* result;
    };
    const Case cases[] = {
        {"coins", false, RewardType::COIN, 50, "coin", 50, "COIN 50"},
        {"coins doubled", true, RewardType::COIN, 50, "coin", 100, "COIN 100"},
        {"timer", false, RewardType::TIMER, 1, "timer", 1, "TIMER 1"},
        {"bombs doubled", true, RewardType::BOMB, 2, "bomb", 4, "BOMB 4"},
    };
    for (const Case& c : cases) {
        SetFlags({});
        results.clear();
        SetDay(2, c.type, c.amount);
        // The wallet keeps its contents from row to row, so the gain is measured against the
        // balance before the claim.
        const int before = Kelpwise::Wallet::GetItemCount(c.item);
        OpenDay(2);
        if (c.doubled)
            popup->OnClickDouble();
        else
            popup->OnClickClaim();
        // Checked straight after the tap and before Settle: the day is recorded by the claim
        // itself, not when the popup has finished closing.
        EXPECT_TRUE(Flag(2)) << c.what;
        EXPECT_EQ(Taken(), "2 2026/3/10") << c.what;
        EXPECT_FALSE(VoDailyRewardPopupHandler::IsRewardDue()) << c.what;
        // The flags were cleared, so days 0 and 1 count as missed, while day 2 turns to checked as
        // soon as it is claimed.
        EXPECT_EQ(Marks(), "xxv----") << c.what;
        // Both taps come while the popup is closing. They must add nothing, which the gain and the
        // single result below confirm: doubled coins stay at 100.
        popup->OnClickClaim(); // a second claim in the same showing
        popup->OnClickDouble();
        Settle();
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount(c.item) - before, c.gained) << c.what;
        EXPECT_EQ(Results(), std::vector<std::string>{c.result}) << c.what;
        EXPECT_FALSE(IsOpen()) << c.what;
    }
    // The text after the check is evaluated only on failure, when the list has an element for
    // front() to return.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoDailyRewardPopupHandlerTest, TapsDuringTheShowAreIgnored) {
    VAZizAdConfig::SetAdsType(AdsType::CLOSE);
    // Returns while the popup is still being shown, which is the state in which taps have to be
    // ignored.
    OpenDay(0, false);
    ASSERT_TRUE(VoScene::IsPopupShowing());
    popup->OnClickClaim();
    popup->OnClickDouble();
    // An ignored tap must not use up the claim either; otherwise the real tap further down would
    // pay nothing.
    EXPECT_FALSE(popup->isClaimed);
    StepWhile([] { return VoScene::IsPopupShowing(); });
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), 0);
    EXPECT_FALSE(Flag(0));

    // The buttons themselves, once the show has ended.
    const engine::Vector3 claim =
        popup->cam->WorldToScreenPoint(popup->transform()->Find("panel")->Find("btnClaim")->position());
    // Goes through the screen position and the input path instead of calling the handler, so it
    // also covers the button's place and its link to the claim.
    Tap({claim.x, claim.y});
    Settle();
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), 20);
    EXPECT_EQ(Results(), std::vector<std::string>{"COIN 20"});
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
}

// On a store on disk: ended with the popup up, the next run is offered the same day; a claim is one commit of the
// day taken, its received flag and the payment; a claim after midnight takes the day the popup was opened on.
TEST_F(VoDailyRewardPopupHandlerTest, TheDayIsTakenOnlyWithItsPaymentInOneCommit) {
    storeDir.emplace("bt-daily-reward");
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    ASSERT_EQ(store.OpenInFolder(storeDir->Str()), engine::PreferenceStore::OpenResult::Opened);
    JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
    // The key under which the commit hook below finds the game data record in the store.
    const std::string record = DataContainer::Data()->gameData->GetKey();
    const auto reopen = [&] { // as if killed: only what was committed remains
        store.Close();
        ASSERT_EQ(store.OpenInFolder(storeDir->Str()), engine::PreferenceStore::OpenResult::Opened);
    };
    StoreTaken(1, 2026, 3, 9);
    // Saved before the popup opens, because the reopening below keeps only what was committed.
    ASSERT_TRUE(store.Save());
    SetDay(2, RewardType::COIN, 20);

    Show();
    // Nothing has been claimed yet, so the reopened store still has day 1 as the last taken, and
    // day 2 is due again.
    reopen();
    EXPECT_TRUE(VoDailyRewardPopupHandler::IsRewardDue());
    EXPECT_EQ(VoDailyRewardPopupHandler::DueDayIndex(), 2);
    ASSERT_TRUE(VoScene::ClosePopup(VoDailyRewardPopupHandler::kPopupName));
    Settle();

    // Opened at 23:59 and claimed after midnight: one commit holds the day, its flag and the coins.
    engine::WallClock::UseManual(engine::DateTime(2026, 3, 10, 23, 59, 0, engine::DateTimeKind::Local));
    CommonFunc::Reset();
    Show();
    engine::WallClock::UseManual(engine::DateTime(2026, 3, 11, 0, 1, 0, engine::DateTimeKind::Local));
    CommonFunc::Reset();
    std::vector<std::string> commits;
    // The hook sees the values as they stand when a commit begins and adds one line per commit. A
    // payment written separately from its day would show as a second line.
    store.SetBeforeCommitHook([&] {
        commits.push_back(
            Taken() + " " +
            (store.GetString(record).find("\"dailyRewardReceived\":[false,false,true") != std::string::npos
                 ? "flag"
                 : "no flag") +
            " " + store.GetString(Kelpwise::WalletInstance::kKey).substr(0, 25));
    });
    popup->OnClickClaim();
    // The hook refers to local variables of this test, so it is removed before later commits,
    // including those made while closing, can call it.
    store.SetBeforeCommitHook(nullptr);
    // One entry means one commit. It carries 2026/3/10, the day of opening, although the clock
    // already stands at 2026/3/11.
    EXPECT_EQ(commits, std::vector<std::string>{R"(2 2026/3/10 flag [{"id":"coin","count":20})"});
    EXPECT_FALSE(store.HasUnsavedChanges());
    Settle();
    // Reading back from disk shows that the claim's own commit was enough, with no later save
    // needed.
    reopen();
    EXPECT_EQ(Taken(), "2 2026/3/10");
    EXPECT_TRUE(VoDailyRewardPopupHandler::IsRewardDue()) << "the new day's reward is still to come";
    // Day 2 now counts as taken on 3/10 and the clock shows 3/11, so the day after it is due.
    EXPECT_EQ(VoDailyRewardPopupHandler::DueDayIndex(), 3);
}

// A claim whose commit fails says nothing was received: the popup closes with null; the grant stays in memory.
TEST_F(VoDailyRewardPopupHandlerTest, AClaimThatCannotBeKeptClosesWithNull) {
    OpenDay(0);
    engine::PreferenceStore::Instance().Close(); // no file: every commit fails
    popup->OnClickClaim();
    Settle();
    // This is how Results writes a null: the opener is told that nothing was received.
    EXPECT_EQ(Results(), std::vector<std::string>{"? "});
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), 20);
    EXPECT_TRUE(Flag(0));
    EXPECT_FALSE(IsOpen());
}

TEST_F(VoDailyRewardPopupHandlerTest, ACoveredPopupClosesItselfOnceItIsOnTopAgain) {
    OpenDay(0);
    // The gift popup serves only as a cover here, so that the claim is made while the daily popup
    // is not the topmost one.
    ASSERT_TRUE(VoScene::ShowPopup(VoGiftPopupHandler::kPopupName));
    StepWhile([] { return VoScene::IsPopupShowing(); });
    popup->OnClickClaim();
    // Half a minute of patience is not needed: thirty frames are enough to show that the claimed
    // popup stays open and answers nobody while it is covered.
    Frames(30);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(VoScene::CurrentPopup()->name(), VoGiftPopupHandler::kPopupName);

    ASSERT_TRUE(VoScene::ClosePopup(VoGiftPopupHandler::kPopupName));
    Settle();
    // The first Settle ends the gift popup's close. These frames let the daily popup notice that
    // it is on top and begin its own close, which the second Settle waits for.
    Frames(2);
    Settle();
    EXPECT_FALSE(VoScene::IsPopupOpen());
    EXPECT_EQ(Results(), std::vector<std::string>{"COIN 20"});
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), 20);
}

TEST_F(VoDailyRewardPopupHandlerTest, ADoubledRewardAfterTodaysClaimOrThePopupsCloseIsNotPaid) {
    // What happens between the start of the video and the report of its reward.
    enum class Meanwhile { Nothing, Claim, Closed };
    struct Case {
        const char* what;
        Meanwhile meanwhile;
        int coins;
        std::vector<std::string> results;
        bool flag;
        int dropped;
    };
    // Day 0 pays 20, so a reward in time gives 40. If today was claimed meanwhile, only the plain
    // 20 remain. If the popup was closed, nothing is paid and the flag stays unset, so the day is
    // not used up.
    const Case cases[] = {
        {"watched to the end", Meanwhile::Nothing, 40, {"COIN 40"}, true, 0},
        {"claimed while the video ran", Meanwhile::Claim, 20, {"COIN 20"}, true, 1},
        {"popup gone", Meanwhile::Closed, 0, {"? "}, false, 1},
    };
    // The video lasts one second and its reward follows 0.1 seconds after the close. The two
    // seconds stepped below therefore cover both.
    StartAds(0.1f);
    for (const Case& c : cases) {
        SetFlags({});
        results.clear();
        lines.clear();
        const int before = Kelpwise::Wallet::GetItemCount("coin");
        OpenDay(0);
        popup->OnClickDouble();
        ASSERT_TRUE(engine::AdNetwork::IsFullScreenAdShowing()) << c.what;
        // Called directly, because the full-screen video is still showing at this point.
        if (c.meanwhile == Meanwhile::Claim)
            popup->OnClickClaim();
        if (c.meanwhile == Meanwhile::Closed) {
            // Closing with a null result is what the opener sees as "? ".
            ASSERT_TRUE(VoScene::ClosePopup(VoDailyRewardPopupHandler::kPopupName, nullptr));
        }
        Seconds(2.0);
        Settle();
        EXPECT_FALSE(engine::AdNetwork::IsFullScreenAdShowing()) << c.what;
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin") - before, c.coins) << c.what;
        EXPECT_EQ(Results(), c.results) << c.what;
        EXPECT_EQ(Flag(0), c.flag) << c.what;
        // A reward that comes too late is dropped with one log line, and one that is paid leaves
        // none. This tells a dropped reward from one that was not reported at all.
        EXPECT_EQ(LinesWith("the doubled reward came after"), c.dropped) << c.what;
        EXPECT_FALSE(IsOpen()) << c.what;
    }
}

TEST_F(VoDailyRewardPopupHandlerTest, ActivateDoubleBtnDimsAndRestoresTheButton) {
    engine::GameObject* button = popup->doubleBtn.Get();
    // Joins the collider's state with the alpha of the button, its label and its icon, so one
    // comparison covers them all. to_string writes six decimals, hence 0.550000.
    const auto state = [button] {
        std::string s = button->GetComponent<engine::BoxCollider>()->enabled() ? "on" : "off";
        s += " " + std::to_string(button->GetComponent<engine::Sprite>()->color().a);
        s += " " + std::to_string(button->transform()->Find("label")->GetComponent<engine::TextMesh>()->GetColor().a);
        s += " " + std::to_string(button->transform()->Find("adIcon")->GetComponent<engine::Sprite>()->color().a);
        return s;
    };
    // Dimming also turns the collider off, so the button does not just look inactive but takes no
    // taps. Restoring must bring back all four parts.
    popup->ActivateDoubleBtn(false);
    EXPECT_EQ(state(), "off 0.550000 0.550000 0.550000");
    popup->ActivateDoubleBtn(true);
    EXPECT_EQ(state(), "on 1.000000 1.000000 1.000000");
}

} // namespace
