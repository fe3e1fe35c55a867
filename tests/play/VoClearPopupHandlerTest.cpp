/*
 * Drives the clear popup through a real scene, with taps, game time and a wallet, and checks what
 * it saves, pays, plays and answers. The fixture swaps in a record store that logs the order of
 * writes and an audio backend that logs start times, so tests can compare sequences as well as end
 * states. A test builds a level, opens the popup with it, lets the star sequence finish, taps a
 * button and then waits for the answer kept by the popup's callback. Rewards are checked by
 * comparing the wallet before the claim with the pieces the box spilled. The records, the wallet
 * and the popup live through a whole test, so later openings in one test see what earlier ones
 * left.
 */
#include "tests/play/ResultPopupFixture.h"

#include "tests/economy/LateRewardAds.h"

#include "board_rules/BoardRandom.h"
#include "board_rules/Level.h"
#include "board_view/ITobbinView.h"
#include "data/ResourceFileSystem.h"
#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "economy/CoinViewItem.h"
#include "economy/PrizeBox.h"
#include "economy/PrizeItem.h"
#include "economy/VoCoinManager.h"
#include "economy/VoGiftPopupHandler.h"
#include "economy/VoHeartManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfig.h"
#include "foundation/KWRecycler.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/FirebaseConfig.h"
#include "platform/FirebaseControl.h"
#include "play/ClearPopupLayout.h"
#include "play/VoClearPopupHandler.h"
#include "scene_framework/SceneMemberLayout.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/UIDFloatingMsg.h"
#include "tests/support/BoardFixtures.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

namespace playtest {
namespace {

// Sounds by clip name, with the game time they started at.
class TimedAudio final : public engine::AudioBackend {
public:
    // The sink is borrowed, so the vector must outlive this backend.
    explicit TimedAudio(std::vector<std::pair<std::string, float>>* sink) : sink_(sink) {}
    std::string_view Name() const override { return "timed"; }
    void Start(int, const std::shared_ptr<const engine::AudioClip>& clip, bool, float, float) override {
        // A start without a clip is not logged.
        if (clip) {
            const std::string& name = clip->name();
            // Keeps what follows the last slash. Without a slash find_last_of gives npos, and npos
            // + 1 wraps to 0, so the whole name is kept.
            sink_->emplace_back(name.substr(name.find_last_of('/') + 1), engine::Time::time());
        }
    }
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}

private:
    std::vector<std::pair<std::string, float>>* sink_;
};

// The pool's mascot: counts how often it was dressed.
class FakeTobbin : public engine::Behaviour, public ITobbinView {
public:
    FakeTobbin() = default;
    FakeTobbin(const FakeTobbin&) = default;
    void Init() override { ++inits; }
    int inits = 0;
};

// The saved records, and the keys in the order they were written.
class OrderedRecords : public testsupport::MemoryRecords {
public:
    // The key is logged before the base class stores the record, and a key saved twice appears
    // twice, so tests can check both the order and the number of saves.
    void SaveContext(const std::string& key, const std::string& content) override {
        writes.push_back(key);
        MemoryRecords::SaveContext(key, content);
    }
    std::vector<std::string> writes;
};

class VoClearPopupHandlerTest : public PlayFixture {
protected:
    // The resets come first, so they cannot undo the record store, audio backend and advertisement
    // mode put in place after them. The scene's members are all built before the scene is entered,
    // and the data root is read only after one frame has run in it.
    void SetUp() override {
        PlayFixture::SetUp();
        ResetMine();
        JsonFileSystem::SetFileSystem(ordered);
        engine::Audio::SetBackend(std::make_unique<TimedAudio>(&sounds));
        Kelpwise::Wallet::ResetForTests();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        FirebaseConfig::SetIsEnableFireBase(true);
        FirebaseControl::Instance()->Init();
        // Without advertisements a reward is given at once.
        VAZizAdConfig::SetAdsType(AdsType::CLOSE);
        BuildUIRoot();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<VoCoinManager>();
        managers->AddComponent<VoHeartManager>();
        // Registers the mascot only when the template is absent, so a registration that outlives a
        // test is not repeated. The KWRecycler is what the pool's state is read from later.
        if (!engine::Templates::Contains("Pool/tobbin"))
            engine::Templates::Register("Pool/tobbin", [] {
                engine::GameObject* mascot = engine::GameObject::Create("tobbin");
                mascot->AddComponent<KWRecycler>();
                mascot->AddComponent<FakeTobbin>();
                return mascot;
            });

        SceneMember scene = BuildSceneMember("Main", gameRoot->transform(), 8);
        scene.member->AddComponent<QuietPlayScene>();
        popup = BuildClearPopup(popupRoot->transform(), 13);
        SceneMember heart = BuildSceneMember(VoClearPopupHandler::kHeartPopup, popupRoot->transform(), 14);
        heartPopup = heart.member->AddComponent<RecordingPopup>();
        // The heart popup starts hidden; it is there so that a "Next" without hearts has something
        // to open, and its recorder shows with which parameter.
        heart.member->SetActive(false);
        VoScene::ChangeTo("Main");
        Frames(1);
        root = DataContainer::Data();
        ASSERT_NE(root, nullptr);
    }
    // The popup's statics and managers go before the shared reset, and the wallet instance is
    // released before the wallet's own state is cleared.
    void TearDown() override {
        ResetMine();
        ResetAll();
        wallet.reset();
        Kelpwise::Wallet::ResetForTests();
    }
    // Used on both sides of each test, so neither state from an earlier test nor subscribers added
    // by this one carry over.
    static void ResetMine() {
        VoClearPopupHandler::ResetStatics();
        VoGiftPopupHandler::ResetStatics();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        ResetPlatformStatics();
        VoKWPool::ResetInstance();
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        VoHeartManager::ResetInstance();
        VoHeartManager::ResetStatics();
        TTUIPage::Reset();
        TTUIRoot::Reset();
        EventManager::Reset();
    }

    // Pack and level are indices counted from 0: MakeLevel(0, 2, 2) is the third level of the
    // first pack, and the popup titles it "Level 3". The level is built on the fixture's random
    // source and log, so it must not outlive the fixture.
    std::unique_ptr<Level> MakeLevel(int pack, int level, int stars) {
        auto made = std::make_unique<Level>(BoardServices{random, boardLog});
        made->packNum = pack;
        made->levelNum = level;
        made->SetStarCount(stars);
        return made;
    }
    // The order is score, level, an array of four numbers, and the daily flag as a bool; the popup
    // refuses other shapes, as the test of bad parameters shows. The level goes in by pointer, so
    // the caller keeps it alive while the popup is open.
    static engine::Variant Param(int score, const Level* level, bool daily) {
        return engine::VariantArray{score, engine::Variant::Record(level), engine::VariantArray{0, 1, 0, 2}, daily};
    }
    // Opens the popup; its answer lands in `answer`.
    void Open(const engine::Variant& param) {
        // Everything recorded is cleared before the popup is shown, so the logs hold just this
        // opening, including writes and sounds made while it opens. The start time is taken here
        // too, and sound times are measured from it.
        answer.reset();
        sounds.clear();
        ordered->writes.clear();
        openedAt = engine::Time::time();
        ASSERT_TRUE(VoScene::ShowPopup(VoClearPopupHandler::kPopupName, param,
                                       [this](const engine::Variant& result) { answer = result.Get<std::string>(); }));
    }
    // Opens the popup for a level and runs its star sequence to the end.
    void Clear(const Level& level, int score, bool daily = false) {
        Open(Param(score, &level, daily));
        // Two seconds is past the longest sequence, which shows the panel 1.7 s after opening with
        // three stars, so the clear is saved and the buttons answer when this returns.
        Seconds(2.0);
    }
    ::Data::Package& Pack(int pack) const { return *Data::Items(root->packages)[static_cast<std::size_t>(pack)]; }
    ::Data::Level& PackLevel(int pack, int level) const {
        return *Data::Items(Pack(pack).levels)[static_cast<std::size_t>(level)];
    }
    int LevelCount(int pack) const { return static_cast<int>(Data::Items(Pack(pack).levels).size()); }
    int PackCount() const { return static_cast<int>(Data::Items(root->packages).size()); }
    int Writes(const std::string& key) const {
        return static_cast<int>(std::count(ordered->writes.begin(), ordered->writes.end(), key));
    }
    std::vector<std::string> StarSounds() const {
        std::vector<std::string> out;
        for (const auto& [name, at] : sounds) {
            // rfind with position 0 can only match at the start, so this is a prefix test that
            // leaves the popup's other sounds out.
            if (name.rfind("clear_star", 0) == 0)
                out.push_back(name);
        }
        return out;
    }
    bool Played(const std::string& clip) const {
        return std::any_of(sounds.begin(), sounds.end(), [&](const auto& s) { return s.first == clip; });
    }
    // Paths are relative to the panel's uiRoot. A missing object gives null rather than a failure,
    // which lets a test check that a button does not exist.
    engine::GameObject* Find(const std::string& path) const {
        engine::Transform* found = popup->transform()->Find("panel/uiRoot/" + path);
        return found != nullptr ? found->gameObject() : nullptr;
    }
    // Taps where the popup's camera shows the button instead of calling its handler, so a hidden
    // or disabled button stays untouched, as it would for a player.
    void TapButton(const std::string& path) {
        engine::GameObject* button = Find(path);
        ASSERT_NE(button, nullptr) << path;
        const engine::Vector3 screen = popup->cam->WorldToScreenPoint(button->transform()->position());
        Tap({screen.x, screen.y});
    }
    std::string Title() const {
        return popup->transform()->Find("panel/lvNumTitle")->gameObject()->GetComponent<engine::TextMesh>()->text();
    }
    // Gains the difference, which may be negative: going from 5 hearts to 0 gains -5.
    void SetHearts(int count) { Kelpwise::Wallet::Gain("heart", count - Kelpwise::Wallet::GetItemCount("heart")); }
    PrizeBox* Box(std::size_t i) const { return popup->prizeBoxes[i].Get(); }
    // The pieces a box has spilled, by type.
    static std::map<int, int> Pieces(const PrizeBox* box) {
        // Counts the pieces the box holds at this moment. The box is empty once they have been
        // gathered, so tests read this soon after the opening and keep the result.
        std::map<int, int> types;
        for (const auto& item : box->PrizeItems())
            ++types[item->Type()];
        return types;
    }
    // Coins and each booster in the wallet, as the pieces' types count them (99 coins, 0 to 3 the boosters).
    static std::map<int, int> Held() {
        // Coins are keyed 99 and the boosters 0 to 3 to match the piece types, so the map can be
        // compared directly with what With returns.
        std::map<int, int> held{{99, Kelpwise::Wallet::GetItemCount("coin")}};
        const char* boosters[] = {"hint", "shuffle", "bomb", "timer"};
        for (int i = 0; i < 4; ++i)
            held[i] = Kelpwise::Wallet::GetItemCount(boosters[i]);
        return held;
    }
    // What `pieces` add to `before` (collectables are counted in the pack record, not here).
    static std::map<int, int> With(std::map<int, int> before, const std::map<int, int>& pieces) {
        // `before` is a copy, so the caller's map stays usable for later checks. Each piece counts
        // as one unit: 10 coins and three pieces of type 99 give 13.
        for (const auto& [type, count] : pieces)
            if (type == 99 || (type >= 0 && type <= 3))
                before[type] += count;
        return before;
    }
    // Steps 0.02 s frames until `done`, at most `limit` seconds; the seconds it took.
    static float SecondsUntil(const std::function<bool()>& done, float limit = 5.0f) {
        // The condition is tested before each frame, so one that already holds returns 0 without
        // advancing time. Reaching the limit is not reported as a failure; the caller has to check
        // the state afterwards.
        const float from = engine::Time::time();
        while (!done() && engine::Time::time() - from < limit)
            engine::Engine::Advance(0.02);
        return engine::Time::time() - from;
    }
    // Each message is followed by a semicolon, so one toast reads "A;" and two read "A;B;"; an
    // exact comparison therefore also proves how many are waiting.
    std::string Toasts() const {
        std::string shown;
        for (TTUIPage* page : TTUIPage::allPages())
            if (auto* toasts = dynamic_cast<UIDFloatingMsg*>(page))
                for (const auto* item : toasts->WaitingMsgList())
                    shown += item->Obj()->transform()->Find("_Msg")->GetComponent<engine::Text>()->text() + ";";
        return shown;
    }

    // Shared with JsonFileSystem, which saves through it while the tests read its log.
    std::shared_ptr<OrderedRecords> ordered = std::make_shared<OrderedRecords>();
    std::vector<std::pair<std::string, float>> sounds;
    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    BoardRandom random{7};
    RecordingBoardLog boardLog;
    VoClearPopupHandler* popup = nullptr;
    RecordingPopup* heartPopup = nullptr;
    ::Data::Root* root = nullptr;
    std::optional<std::string> answer;
    float openedAt = 0.0f;
    TempDir storeDir{"bt-clear-popup"};
};

TEST_F(VoClearPopupHandlerTest, AFirstClearOpensTheNextLevelBeforeSavingTheClearedOne) {
    // Any pack other than 0 would do here: the clear must then change it to 0, which is checked
    // below.
    root->gameData->record().lastPlayedPack = 5;
    const auto level = MakeLevel(0, 2, 2);
    Clear(*level, 1234);

    ::Data::Level& cleared = PackLevel(0, 2);
    const std::string nextKey = PackLevel(0, 3).key;
    // The exact order is the point: the pack's last-played level at opening, then the newly opened
    // next level, the cleared level, and last the game record with the last-played pack. An
    // interruption between the middle two leaves the next level open rather than a cleared level
    // with nothing after it.
    EXPECT_EQ(ordered->writes, (std::vector<std::string>{Pack(0).key, nextKey, cleared.key, root->gameData->key}));
    EXPECT_TRUE(PackLevel(0, 3).record().isOpened);
    // The event is numbered from 1, so level index 2 reports 3.
    EXPECT_EQ(engine::Analytics::eventNames(), std::vector<std::string>{"stage_stay_nums_3"});
    // The record holds 2 stars, the score 1234 and a clear count of 1.
    EXPECT_EQ(cleared.record(), (::Data::LevelRecord{false, 2, 1234, 1, 0}));
    EXPECT_EQ(Pack(0).record().lastLevelIndex, 2);
    EXPECT_EQ(root->gameData->record().lastPlayedPack, 0);
    EXPECT_EQ(
        popup->transform()->Find("panel/uiRoot/scoreText")->gameObject()->GetComponent<engine::TextMesh>()->text(),
        "1,234");
    EXPECT_EQ(Title(), "Level 3");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoClearPopupHandlerTest, ARepeatClearOnlyCountsAndRaisesTheBest) {
    const auto first = MakeLevel(0, 1, 3);
    Clear(*first, 5000);
    TapButton("normalBtnRoot/PerfectRoot/Next");
    // "Next" first opens and gathers the box, which takes about 2.2 s, so the wait has to be
    // longer than that before the answer can be read.
    Seconds(3.0);
    ASSERT_EQ(answer, "Next");
    // A value no clear in this test would write, so an unwanted update of the last-played pack
    // would show.
    root->gameData->record().lastPlayedPack = 7;
    const auto again = MakeLevel(0, 1, 1);
    Clear(*again, 100);

    // The worse result, 1 star and 100 points, leaves the best of 3 stars and 5000 points in place
    // and only raises the clear count from 1 to 2.
    EXPECT_EQ(PackLevel(0, 1).record(), (::Data::LevelRecord{false, 3, 5000, 2, 0}));
    // The game record is saved once more when the first opening's mascot goes back to the pool.
    EXPECT_EQ(ordered->writes, (std::vector<std::string>{root->gameData->key, Pack(0).key, PackLevel(0, 1).key}));
    EXPECT_EQ(engine::Analytics::eventNames(), std::vector<std::string>{"stage_stay_nums_2"}) << "the first clear's";
    EXPECT_EQ(root->gameData->record().lastPlayedPack, 7);
}

TEST_F(VoClearPopupHandlerTest, AZeroStarWinCountsAsCleared) {
    const auto level = MakeLevel(1, 0, 0);
    Clear(*level, 0);
    // Being cleared depends on the clear count, not on stars or score: 0 stars and 0 points still
    // make the count 1, and the pack then counts one cleared level.
    EXPECT_EQ(PackLevel(1, 0).record(), (::Data::LevelRecord{false, 0, 0, 1, 0}));
    EXPECT_EQ(Pack(1).ClearedLevelCount(), 1);
    EXPECT_TRUE(PackLevel(1, 1).record().isOpened);
    EXPECT_TRUE(engine::Analytics::eventNames().empty()) << "stage events are for the first pack only";
    EXPECT_EQ(root->gameData->record().lastPlayedPack, 1);
}

TEST_F(VoClearPopupHandlerTest, TheClearThatCompletesAPackMarksItAndMovesOnAfterTheEvents) {
    struct Case {
        int pack;
        int level; // -1: the pack's last level
        bool othersCleared;
        bool packCleared;
        int lastPlayedPack; // -1: the pack itself
    };
    const int lastPack = PackCount() - 1;
    // The first case completes pack 0 by its last level and moves on to pack 1. The second
    // completes the last pack by a level in its middle, and with no pack to follow it stays there.
    // The third clears the last level of pack 1 while its other levels are uncleared, so the pack
    // is neither marked nor left.
    for (const Case& c :
         {Case{0, -1, true, true, 1}, Case{lastPack, 2, true, true, -1}, Case{1, -1, false, false, -1}}) {
        const int levelNumber = c.level < 0 ? LevelCount(c.pack) - 1 : c.level;
        const std::string what = std::to_string(c.pack) + "/" + std::to_string(levelNumber);
        // Sets each level's clear count directly: 1 for the others when the case wants them
        // cleared, and 0 for the level about to be played, so that its clear is a first one.
        for (int i = 0; i < LevelCount(c.pack); ++i)
            PackLevel(c.pack, i).record().clearCount = c.othersCleared && i != levelNumber ? 1 : 0;
        std::vector<std::string> seen;
        // The delegate reads the records while the event is being raised. "level 1 open" therefore
        // proves that the clear count was already raised and the pack not yet marked, even in the
        // cases that complete the pack.
        VoClearPopupHandler::onClearedLevel += engine::Delegate<const Level&>::Static("level", [&](const Level& l) {
            seen.push_back("level " + std::to_string(PackLevel(l.PackNumber(), l.LevelNumber()).record().clearCount) +
                           (Pack(l.PackNumber()).record().isCleared ? " cleared" : " open"));
        });
        VoClearPopupHandler::onChangeTotalStarCount += engine::Delegate<int>::Static(
            "stars", [&](int total) { seen.push_back("stars " + std::to_string(total)); });

        const auto level = MakeLevel(c.pack, levelNumber, 2);
        Clear(*level, 10);
        // The total is read after the clear, so it includes the 2 stars just earned; the star
        // event must already carry that new total.
        EXPECT_EQ(seen,
                  (std::vector<std::string>{"level 1 open", "stars " + std::to_string(root->TotalEarnedStarCount())}))
            << what;
        EXPECT_EQ(Pack(c.pack).record().isCleared, c.packCleared) << what;
        EXPECT_EQ(root->gameData->record().lastPlayedPack, c.lastPlayedPack < 0 ? c.pack : c.lastPlayedPack) << what;
        if (c.level < 0) {
            // No next level is opened; after the first opening the entry saves the game record once more.
            std::vector<std::string> expected{Pack(c.pack).key, PackLevel(c.pack, levelNumber).key};
            if (c.packCleared)
                expected.push_back(Pack(c.pack).key);
            expected.push_back(root->gameData->key);
            if (c.pack != 0)
                expected.insert(expected.begin(), root->gameData->key);
            EXPECT_EQ(ordered->writes, expected) << what;
            EXPECT_EQ(popup->transform()
                          ->Find("panel/uiRoot/normalBtnRoot/RetryRoot/Next/Text")
                          ->gameObject()
                          ->GetComponent<engine::TextMesh>()
                          ->text(),
                      "Close")
                << what;
        }

        // A repeat clear changes neither.
        root->gameData->record().lastPlayedPack = 9;
        TapButton("closeButton");
        Seconds(3.0);
        // On a pack's last level the close button also answers "Clear"; on other levels it answers
        // "Exit".
        EXPECT_EQ(answer, c.level < 0 ? "Clear" : "Exit") << what;
        // Clears the events before the repeat, as their delegates refer to this pass's `seen`,
        // which ends with the pass.
        VoClearPopupHandler::ResetStatics();
        Clear(*level, 10);
        EXPECT_EQ(Pack(c.pack).record().isCleared, c.packCleared) << what;
        EXPECT_EQ(root->gameData->record().lastPlayedPack, 9) << what;
        EXPECT_EQ(Writes(Pack(c.pack).key), 1) << what << ": only the last-played level";
        TapButton("closeButton");
        Seconds(3.0);
    }
}

TEST_F(VoClearPopupHandlerTest, ADailyClearWritesOnlyTheDailyLevelAndRaisesBothEvents) {
    // Taken before the daily clear and compared with the event's value afterwards, so it also
    // proves that daily stars do not add to the total.
    const int total = root->TotalEarnedStarCount();
    std::vector<int> events;
    VoClearPopupHandler::onClearedLevel +=
        engine::Delegate<const Level&>::Static("level", [&](const Level& l) { events.push_back(l.LevelNumber()); });
    VoClearPopupHandler::onChangeTotalStarCount +=
        engine::Delegate<int>::Static("stars", [&](int stars) { events.push_back(stars); });
    const auto level = MakeLevel(0, 4, 2);
    Clear(*level, 777, true);

    ::Data::Level& day = *Data::Items(Data::Items(root->dailyPacks)[0]->levels)[4];
    // The single write means that neither a pack, a next level nor the game record is touched by a
    // daily clear.
    EXPECT_EQ(ordered->writes, std::vector<std::string>{day.key});
    EXPECT_EQ(day.record(), (::Data::LevelRecord{false, 2, 777, 1, 0}));
    EXPECT_EQ(events, (std::vector<int>{4, total}));
    // Daily levels are counted from 0 as well, so index 4 is titled with day 5.
    EXPECT_EQ(Title(), "August  5");
    EXPECT_TRUE(engine::Analytics::eventNames().empty());
    EXPECT_FALSE(Find("normalBtnRoot")->activeSelf());
    EXPECT_FALSE(Find("closeButton")->activeSelf());
    EXPECT_FALSE(Find("rewardRoot")->activeSelf());
    EXPECT_FALSE(Find("collectNor")->activeSelf());

    // A daily popup gives no answer until a box has been opened, so one is opened before "Replay"
    // is tapped.
    TapButton("prizeThree/box1");
    Seconds(0.5);
    TapButton("dailyBtnRoot/RetryRoot/Replay");
    Seconds(2.0);
    EXPECT_EQ(answer, "Replay");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoClearPopupHandlerTest, TheStarsSoundAndThePanelShowsAndSavesWhenTheyEnd) {
    struct Case {
        int stars;
        float panelAt;
    };
    // The star count also serves as the level index, so each case clears a level of its own whose
    // clear count starts at 0.
    for (const Case& c : {Case{3, 1.7f}, Case{2, 1.3f}, Case{0, 1.03f}}) {
        const auto level = MakeLevel(2, c.stars, c.stars);
        Open(Param(50, level.get(), false));
        EXPECT_TRUE(Played("popup_in") && Played("popup_clear"));
        // Drops the writes made by the opening itself, such as the last-played level, so that the
        // loop below sees only an early save of the clear.
        ordered->writes.clear();
        engine::GameObject* uiRoot = popup->uiRoot.Get();
        for (;;) {
            engine::Engine::Advance(0.02);
            const float at = engine::Time::time() - openedAt;
            // Leaves half a hundredth of a second for rounding in the summed frame times. With two
            // stars the hidden panel is checked up to 1.28 s, the loop ends at 1.30 s, and the
            // extra 0.04 s below must bring the panel up.
            if (at > c.panelAt - 0.005f)
                break;
            EXPECT_FALSE(uiRoot->activeSelf()) << c.stars << " stars at " << at;
            if (!ordered->writes.empty() || PackLevel(2, c.stars).record().clearCount != 0) {
                ADD_FAILURE() << c.stars << " stars: saved at " << at;
                break;
            }
        }
        engine::Engine::Advance(0.04);
        EXPECT_TRUE(uiRoot->activeSelf()) << c.stars;
        EXPECT_EQ(PackLevel(2, c.stars).record().clearCount, 1) << c.stars;
        // The star count's animation has grown every earned star in by then.
        EXPECT_TRUE(popup->uiAnimator->IsInState("star" + std::to_string(c.stars))) << c.stars;
        for (int i = 0; i < c.stars; ++i) {
            const engine::Vector3 scale =
                popup->transform()->Find("panel/stars/star" + std::to_string(i) + "/on")->localScale();
            EXPECT_NEAR(scale.x, 1.0f, 0.01f) << c.stars << " stars, star " << i;
        }

        std::vector<std::string> expected;
        for (int i = 1; i <= c.stars; ++i)
            expected.push_back("clear_star" + std::to_string(i));
        EXPECT_EQ(StarSounds(), expected) << c.stars;
        // The star sounds are expected 0.4 s apart, so three stars sound at 0.4, 0.8 and 1.2 s;
        // the tolerance covers a frame of 0.02 s.
        float at = 0.4f;
        for (const auto& [name, time] : sounds) {
            if (name.rfind("clear_star", 0) == 0) {
                EXPECT_NEAR(time - openedAt, at, 0.03f) << name;
                at += 0.4f;
            }
        }
        for (int i = 0; i < 3; ++i) {
            const std::string mark = "panel/stars/star" + std::to_string(i);
            EXPECT_EQ(popup->transform()->Find(mark + "/on")->gameObject()->activeSelf(), i < c.stars) << mark;
        }
        EXPECT_EQ(Find("normalBtnRoot/RetryRoot/Replay"), nullptr) << "a pack level is replayed from the level select";
        // Three stars show the PerfectRoot buttons and fewer show the RetryRoot ones, so tests
        // must tap the "Next" that fits their star count.
        EXPECT_TRUE(
            Find(c.stars == 3 ? "normalBtnRoot/PerfectRoot/Next" : "normalBtnRoot/RetryRoot/Next")->activeInHierarchy())
            << c.stars;
        TapButton("closeButton");
        Seconds(3.0);
        EXPECT_EQ(answer, "Exit");
        EXPECT_TRUE(Played("popup_out"));
    }
}

TEST_F(VoClearPopupHandlerTest, TheAnswersWaitForTheSaveAndNextChecksTheHearts) {
    // Before the save the buttons do nothing, even when called directly.
    const auto early = MakeLevel(0, 2, 1);
    Open(Param(10, early.get(), false));
    Seconds(0.6);
    popup->OnClickReplay();
    popup->OnClickNextButton();
    popup->OnClickCloseButton();
    Seconds(0.2);
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(VoScene::IsPopupOpen(VoClearPopupHandler::kPopupName));
    // A refused answer must not claim the box on its way either, or the prize would be opened
    // before the clear was saved.
    EXPECT_FALSE(Box(VoClearPopupHandler::kPackBox)->HasOpened());
    // Brings the opening to about 1.8 s, past the save, so the same close button that was ignored
    // before now works.
    Seconds(1.0);
    TapButton("closeButton");
    Seconds(3.0);
    EXPECT_EQ(answer, "Exit");

    // Whether "Next" needs a heart depends on the level cleared: index 3 goes on with none, while
    // index 4 with none opens the heart popup and with one heart goes on.
    struct Case {
        int level; // -1: the pack's last level
        int hearts;
        bool unlimited;
        const char* answer; // null: "HeartPopup" opens over the clear popup
    };
    // The pack's last level answers "Clear", which starts no level, so it asks for no heart.
    // An unlimited period runs on from its case, so it comes last.
    for (const Case& c : {Case{3, 0, false, "Next"}, Case{4, 1, false, "Next"}, Case{4, 0, false, nullptr},
                          Case{-1, 0, false, "Clear"}, Case{-1, 1, false, "Clear"}, Case{4, 0, true, "Next"}}) {
        SetHearts(c.hearts);
        if (c.unlimited)
            VoHeartManager::ActivateUnlimitedHeart(3600.0f);
        // Keeps only the openings of this case, so one entry below means exactly one heart popup.
        heartPopup->params.clear();
        const int levelNumber = c.level < 0 ? LevelCount(0) - 1 : c.level;
        const auto level = MakeLevel(0, levelNumber, 1);
        Clear(*level, 10);
        TapButton("normalBtnRoot/RetryRoot/Next");
        Seconds(3.0);
        const std::string what =
            std::to_string(levelNumber) + " with " + std::to_string(c.hearts) + (c.unlimited ? " unlimited" : "");
        if (c.answer != nullptr) {
            EXPECT_EQ(answer, c.answer) << what;
            EXPECT_TRUE(heartPopup->params.empty()) << what;
            continue;
        }
        // The clear popup must stay open and unanswered while the heart popup is over it, so the
        // player can come back to it.
        EXPECT_FALSE(answer.has_value()) << what;
        ASSERT_EQ(heartPopup->params.size(), 1u) << what;
        EXPECT_EQ(heartPopup->params[0], "Level") << what;
        ASSERT_TRUE(VoScene::ClosePopup(VoClearPopupHandler::kHeartPopup));
        Seconds(1.0);
        TapButton("closeButton");
        // One second is enough here because "Next" has already claimed and gathered the box, so
        // closing does not wait for the 2.2 s gather again.
        Seconds(1.0);
        EXPECT_EQ(answer, c.level < 0 ? "Clear" : "Exit") << what;
    }
}

TEST_F(VoClearPopupHandlerTest, TheClearIsDurableAsSoonAsItIsRecorded) {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    ASSERT_EQ(store.OpenInFolder(storeDir.Str()), engine::PreferenceStore::OpenResult::Opened);
    // Replaces the logging store, so the records go to the preference store on disk, whose unsaved
    // state this test watches.
    JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
    const auto level = MakeLevel(0, 0, 3);
    Open(Param(900, level.get(), false));
    // With three stars the clear is recorded at 1.7 s. At 1.6 s only the opening's write is
    // pending, and at 1.8 s nothing may be pending any more.
    Seconds(1.6);
    EXPECT_TRUE(store.HasUnsavedChanges()) << "the entry's write waits";
    Seconds(0.2);
    EXPECT_FALSE(store.HasUnsavedChanges());

    const std::string key = PackLevel(0, 0).key;
    store.Close(); // as if killed: only what was saved remains
    ASSERT_EQ(store.OpenInFolder(storeDir.Str()), engine::PreferenceStore::OpenResult::Opened);
    EXPECT_NE(store.GetString(key).find("\"clearCount\":1"), std::string::npos) << store.GetString(key);
    // The next level's opening has to survive together with the clear, or the player could not go
    // on after a restart.
    EXPECT_NE(store.GetString(PackLevel(0, 1).key).find("\"isOpened\":true"), std::string::npos);
    store.Close();
}

TEST_F(VoClearPopupHandlerTest, AParameterThatIsNotTheRecordSavesNothing) {
    const auto level = MakeLevel(0, 0, 3);
    // A well-formed parameter can still name a level that does not exist: index 999 lies outside
    // pack 0, and 40 is outside the daily packs.
    const auto outside = MakeLevel(0, 999, 3);
    const auto outsideDaily = MakeLevel(40, 0, 3);
    int raised = 0;
    VoClearPopupHandler::onClearedLevel +=
        engine::Delegate<const Level&>::Static("level", [&](const Level&) { ++raised; });
    // In order: nothing at all, a bare number, an array with no daily flag and no inner values, a
    // number in place of the level, a daily flag given as the number 1, an inner array of three,
    // and the two levels outside the data. The daily flag is thus not converted from a number.
    const std::vector<engine::Variant> params{
        engine::Variant(),
        engine::Variant(5),
        engine::VariantArray{10, engine::Variant::Record(static_cast<const Level*>(level.get())),
                             engine::VariantArray{}},
        engine::VariantArray{10, engine::Variant(3), engine::VariantArray{0, 0, 0, 0}, false},
        engine::VariantArray{10, engine::Variant::Record(static_cast<const Level*>(level.get())),
                             engine::VariantArray{0, 0, 0, 0}, 1},
        engine::VariantArray{10, engine::Variant::Record(static_cast<const Level*>(level.get())),
                             engine::VariantArray{0, 0, 0}, false},
        Param(10, outside.get(), false),
        Param(10, outsideDaily.get(), true),
    };
    for (std::size_t i = 0; i < params.size(); ++i) {
        // Cleared on each pass, so the count of 1 below means one report for each bad parameter.
        problems.clear();
        Open(params[i]);
        Seconds(2.0);
        EXPECT_TRUE(Played("popup_in")) << i;
        // At most the game record's own save, unchanged, when the earlier opening's mascot goes back to the pool.
        EXPECT_EQ(Writes(root->gameData->key), static_cast<int>(ordered->writes.size())) << i;
        EXPECT_EQ(problems.size(), 1u) << i;
        EXPECT_FALSE(popup->uiRoot->activeSelf()) << i;
        // The panel never appears for these parameters and so offers no button; the test closes
        // the popup itself.
        ASSERT_TRUE(VoScene::ClosePopup(VoClearPopupHandler::kPopupName));
        Seconds(1.0);
    }
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(PackLevel(0, 0).record().clearCount, 0);
}

TEST_F(VoClearPopupHandlerTest, PackNextOpensTheBoxForFreeGathersItAndClosesAfterTwoPointTwoSeconds) {
    const auto level = MakeLevel(0, 1, 2);
    Clear(*level, 10);
    PrizeBox* box = Box(VoClearPopupHandler::kPackBox);
    EXPECT_FALSE(box->tapArea->enabled()) << "no tap opens the pack level's box";
    EXPECT_FALSE(Find("coinViewItem")->activeSelf());
    // Taken after the clear and before the claim, so the difference later is the box alone.
    const auto before = Held();

    TapButton("normalBtnRoot/RetryRoot/Next");
    const float tapped = engine::Time::time();
    // Half a second is enough for the box to open and spill, but the 2.2 s gather is still
    // running, so the pieces can be counted.
    Seconds(0.5);
    EXPECT_TRUE(box->HasOpened());
    EXPECT_FALSE(box->IsDouble());
    const auto pieces = Pieces(box);
    EXPECT_FALSE(pieces.empty());
    EXPECT_TRUE(Find("coinViewItem")->activeSelf());
    EXPECT_EQ(Held(), With(before, pieces)) << "the whole box is given at its opening";
    // The wallet has already been paid, yet the counter still shows the old number of coins; it
    // only catches up as the pieces arrive.
    EXPECT_EQ(popup->coinViewItem->coinCountText->text(), std::to_string(before.at(99)))
        << "the counter waits for the coins to land";
    // Further answers during the gather must neither pay again nor bring the close forward; the
    // checks of the time and the wallet below would show either.
    popup->OnClickNextButton();
    popup->OnClickCloseButton();

    SecondsUntil([] { return VoScene::IsPopupClosing(); });
    // The time runs from the tap, and the tolerance of 0.05 s covers the 0.02 s frames in which
    // the close is noticed.
    EXPECT_NEAR(engine::Time::time() - tapped, 2.2f, 0.05f);
    EXPECT_EQ(Held(), With(before, pieces)) << "every piece, once";
    EXPECT_EQ(popup->coinViewItem->coinCountText->text(), std::to_string(Held()[99]));
    EXPECT_TRUE(Played("reward_move") && Played("reward_get"));
    Seconds(1.0);
    EXPECT_EQ(answer, "Next");
    EXPECT_TRUE(box->PrizeItems().empty()) << "the pieces went back to the pool";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoClearPopupHandlerTest, TheRewardDoublesTheBoxOnceAndAfterTheClaimOnlyToasts) {
    const auto level = MakeLevel(0, 1, 2);
    Clear(*level, 10);
    const auto before = Held();
    TapButton("rewardRoot/adBtn");
    Seconds(0.5);
    PrizeBox* box = Box(VoClearPopupHandler::kPackBox);
    EXPECT_TRUE(box->IsDouble());
    const auto pieces = Pieces(box);
    for (const auto& [type, count] : pieces) {
        // Only coins and types from 10 up are required to come in even numbers; boosters, types 0
        // to 3, are left out of this check.
        if (type == 99 || type >= 10) {
            EXPECT_EQ(count % 2, 0) << "type " << type << " is doubled";
        }
    }
    EXPECT_EQ(Held(), With(before, pieces)) << "paid the moment the video earned it";
    // Lets the gather end, after which the wallet must be the same: the landing pieces only show
    // what was already paid.
    Seconds(2.5);
    EXPECT_EQ(Held(), With(before, pieces));
    EXPECT_TRUE(VoScene::IsPopupOpen(VoClearPopupHandler::kPopupName)) << "the reward gives no answer";
    EXPECT_FALSE(answer.has_value());

    TapButton("rewardRoot/adBtn");
    EXPECT_EQ(Toasts(), "REWARD HAS BEEN CLAIMED;");
    // Calls the reward directly, past the button that only toasts now, to show that the claim
    // itself refuses a second payment.
    popup->Reward();
    Seconds(2.5);
    EXPECT_EQ(Held(), With(before, pieces)) << "a reward after the claim gives nothing";
    EXPECT_TRUE(box->PrizeItems().empty());

    // Claimed, "Next" goes on at once.
    TapButton("normalBtnRoot/RetryRoot/Next");
    // Shorter than the 2.2 s gather, so the answer can only be there if "Next" did not open or
    // gather the box again.
    Seconds(0.6);
    EXPECT_EQ(answer, "Next");
}

TEST_F(VoClearPopupHandlerTest, ARewardThatArrivesAfterNextGivesNothing) {
    economytest::StartLateRewardAds(0.5f);
    // A fatal assertion inside the helper returns only from the helper, so the test has to stop
    // here itself.
    ASSERT_FALSE(HasFatalFailure());
    const auto level = MakeLevel(0, 1, 2);
    Clear(*level, 10);
    const auto before = Held();
    TapButton("rewardRoot/adBtn");
    // Waits first for the video to appear and then for it to end. Without the first wait, the
    // second would succeed at once, before the video had started.
    SecondsUntil([] { return engine::AdNetwork::IsFullScreenAdShowing(); });
    ASSERT_TRUE(engine::AdNetwork::IsFullScreenAdShowing());
    SecondsUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); });
    // The video has closed; its reward is still on the way when "Next" claims the box.
    TapButton("normalBtnRoot/RetryRoot/Next");
    Seconds(0.5);
    PrizeBox* box = Box(VoClearPopupHandler::kPackBox);
    EXPECT_FALSE(box->IsDouble());
    // Counted while the pieces are still out; this single, undoubled box is all the wallet may
    // gain.
    const auto pieces = Pieces(box);
    // Long enough for the gather and for the late reward to arrive, so the wallet check below
    // covers both.
    Seconds(3.0);
    EXPECT_EQ(answer, "Next");
    EXPECT_EQ(Held(), With(before, pieces));
}

TEST_F(VoClearPopupHandlerTest, DailyBoxesOpenFirstFreeThenByAdAndCloseGathersEveryPiece) {
    const auto level = MakeLevel(0, 3, 2);
    Clear(*level, 10, true);
    EXPECT_FALSE(Find("prizeOne")->activeSelf());
    EXPECT_TRUE(Find("collectDaily")->activeSelf());

    // Nothing answers before a box has opened.
    TapButton("dailyBtnRoot/RetryRoot/Close");
    TapButton("dailyBtnRoot/RetryRoot/Replay");
    popup->OnClickClose();
    popup->OnClickReplay();
    popup->OnEscape();
    Seconds(2.0);
    EXPECT_FALSE(answer.has_value());
    // The refused taps must not have started a gather either, as nothing has been spilled.
    EXPECT_FALSE(popup->isFlyPrizes);

    const auto before = Held();
    TapButton("prizeThree/box0");
    Seconds(0.5);
    EXPECT_TRUE(Box(0)->HasOpened());
    int given = 0;
    // Contents pairs a type with an amount, so only the amounts of type 99 are added to get the
    // coins the box gave.
    for (const auto& [key, value] : Box(0)->Contents())
        given += key == 99 ? value : 0;
    EXPECT_EQ(Held()[99], before.at(99) + given) << "the first box is free and gives its coins at once";
    // Opening the free box turns the two left into video boxes; had the price been set from the
    // start, the first could not have been free.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(Box(i)->IsVideoBox()) << i;
        EXPECT_EQ(Box(i)->Price(), 30) << i;
    }
    TapButton("prizeThree/box1");
    // Closes only 0.1 s after the second box is tapped, before its pieces are out, so the close
    // has to wait for them and gather them too.
    Seconds(0.1);
    TapButton("dailyBtnRoot/RetryRoot/Close");
    Seconds(0.6);
    EXPECT_TRUE(Box(1)->HasOpened());
    EXPECT_FALSE(Box(2)->HasOpened());
    // The pieces of both boxes are added by type while they are still there: 2 coins in one and 3
    // in the other give 5 under type 99.
    auto pieces = Pieces(Box(0));
    for (const auto& [type, count] : Pieces(Box(1)))
        pieces[type] += count;
    Seconds(1.5);
    EXPECT_EQ(answer, "Exit");
    EXPECT_EQ(Held(), With(before, pieces)) << "both boxes' pieces, the second's spilled after the tap";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A box whose commit fails (the player has been told) is shown as nothing received: no coin counter, and its gather
// sounds no arrival. It is taken all the same: the other daily boxes still cost a video, and the answers go on.
TEST_F(VoClearPopupHandlerTest, ABoxThatCannotBeKeptShowsNothingReceivedAndTheAnswersGoOn) {
    struct Case {
        bool daily;
        const char* claim;
        const char* answer;
    };
    // The pack box is claimed by "Next", which also asks for the answer. The daily box is claimed
    // by tapping it and needs "Close" afterwards, which is why only that case taps again below.
    for (const Case& c : {Case{false, "normalBtnRoot/RetryRoot/Next", "Next"}, Case{true, "prizeThree/box0", "Exit"}}) {
        SCOPED_TRACE(c.answer);
        const auto level = MakeLevel(0, c.daily ? 3 : 1, 2);
        Clear(*level, 10, c.daily);
        engine::PreferenceStore::Instance().Close(); // no file: every commit fails from here
        TapButton(c.claim);
        Seconds(0.5);
        PrizeBox* box = Box(c.daily ? 0 : VoClearPopupHandler::kPackBox);
        EXPECT_TRUE(box->HasOpened());
        // The box counts as opened and has contents, yet reports that it was not kept; the popup
        // has to go by the last of these when it decides what to show.
        EXPECT_FALSE(box->IsKept());
        EXPECT_FALSE(box->Contents().empty()) << "given in memory";
        EXPECT_FALSE(Find("coinViewItem")->activeSelf());
        if (c.daily) {
            for (std::size_t i : {1u, 2u}) {
                EXPECT_TRUE(Box(i)->IsVideoBox()) << i;
                EXPECT_EQ(Box(i)->Price(), 30) << i;
            }
            TapButton("dailyBtnRoot/RetryRoot/Close");
        }
        SecondsUntil([] { return VoScene::IsPopupClosing(); });
        Seconds(1.0);
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(Played("reward_move") || Played("reward_get"));
        // Opens a store again, so that the next case's clear can be saved before its own claim is
        // made to fail.
        engine::PreferenceStore::Instance().OpenInMemory();
    }
}

TEST_F(VoClearPopupHandlerTest, TheCollectableRowShowsTheLevelsPicturesInItsOrder) {
    struct Case {
        std::vector<std::int32_t> ids;
        std::vector<std::string> frames;
    };
    // The row follows the order of the ids, not their size: on pack 3 the ids 3 and 1 show c_3_3
    // and then c_3_1, and slots beyond the list are hidden. Going from three ids to one and then
    // two also shows that nothing is left over from the opening before.
    for (const Case& c :
         {Case{{0, 2, 1}, {"c_3_0", "c_3_2", "c_3_1"}}, Case{{2}, {"c_3_2"}}, Case{{3, 1}, {"c_3_3", "c_3_1"}}}) {
        (*Pack(3).collections)[4].collection = c.ids;
        const auto level = MakeLevel(3, 4, 1);
        Clear(*level, 10);
        for (std::size_t i = 0; i < popup->collectNorImg.size(); ++i) {
            engine::Sprite* picture = popup->collectNorImg[i].Get();
            EXPECT_EQ(picture->gameObject()->activeSelf(), i < c.frames.size()) << c.ids.size() << " ids, " << i;
            if (i < c.frames.size()) {
                EXPECT_EQ(picture->spriteName(), c.frames[i]);
            }
        }
        // The answer has to arrive before the next pass, as each case reopens the same popup.
        TapButton("closeButton");
        Seconds(3.0);
        ASSERT_EQ(answer, "Exit");
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoClearPopupHandlerTest, EachOpeningGivesTheLastMascotBackAndFollowsTheGiftRewardOnce) {
    const auto level = MakeLevel(0, 1, 1);
    Open(Param(10, level.get(), false));
    engine::GameObject* first = popup->tobbin.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), popup->tobbinRoot->transform());
    EXPECT_FALSE(first->activeSelf()) << "hidden during the stars";
    EXPECT_EQ(first->GetComponent<FakeTobbin>()->inits, 1);
    // One subscription per opening: it is added on entry, is gone after leaving, and is back to
    // one, not two, after the next entry.
    EXPECT_EQ(VoGiftPopupHandler::onClickReward.SubscriberCount(), 1);
    Seconds(2.0);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_NEAR(first->transform()->localPosition().x, VoClearPopupHandler::kTobbinPopX, 1e-4f);
    EXPECT_NEAR(first->transform()->localPosition().y, VoClearPopupHandler::kTobbinPopY, 1e-4f);
    EXPECT_TRUE(Played("tobbin_pop"));

    // The gift popup's reward is this opening's claim: "Next" then leaves without opening the box.
    VoGiftPopupHandler::onClickReward.Raise();
    TapButton("normalBtnRoot/RetryRoot/Next");
    // One second would be too short for a gather of 2.2 s, so the answer also shows that the box
    // was skipped.
    Seconds(1.0);
    EXPECT_EQ(answer, "Next");
    EXPECT_FALSE(Box(VoClearPopupHandler::kPackBox)->HasOpened());
    EXPECT_EQ(VoGiftPopupHandler::onClickReward.SubscriberCount(), 0) << "removed on leave";

    Open(Param(10, level.get(), false));
    engine::GameObject* second = popup->tobbin.Get();
    ASSERT_NE(second, nullptr);
    // The second opening shows another mascot while the first goes back; the third then gets the
    // first one again, so two are enough for any number of openings in turn.
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_NE(first->GetComponent<KWRecycler>()->State, RECYCLE_STATE::OCCUPIED) << "back in the pool";
    EXPECT_EQ(VoGiftPopupHandler::onClickReward.SubscriberCount(), 1);
    Seconds(2.0);
    TapButton("closeButton");
    Seconds(3.0);
    // The pool hands the first mascot out again rather than making more.
    Open(Param(10, level.get(), false));
    EXPECT_EQ(popup->tobbin.Get(), first);
    // A mascot is dressed each time it is handed out, so the first has been dressed twice after
    // its second use.
    EXPECT_EQ(first->GetComponent<FakeTobbin>()->inits, 2);
}

TEST_F(VoClearPopupHandlerTest, AnAnswerWaitsWhileAnotherPopupIsOnTop) {
    const auto level = MakeLevel(0, 1, 2);
    Clear(*level, 10);
    TapButton("normalBtnRoot/RetryRoot/Next");
    // One second into the gather, so the other popup is on top when the 2.2 s end and the answer
    // falls due.
    Seconds(1.0);
    ASSERT_TRUE(VoScene::ShowPopup(VoClearPopupHandler::kHeartPopup, engine::Variant("Other")));
    Seconds(3.0);
    EXPECT_TRUE(VoScene::IsPopupOpen(VoClearPopupHandler::kHeartPopup)) << "the clear popup closed no other popup";
    EXPECT_FALSE(answer.has_value());
    ASSERT_TRUE(VoScene::ClosePopup(VoClearPopupHandler::kHeartPopup));
    // Once the other popup is gone the held answer goes out by itself; no second tap is needed.
    Seconds(2.0);
    EXPECT_EQ(answer, "Next");
    EXPECT_FALSE(VoScene::IsPopupOpen());
}

} // namespace
} // namespace playtest
