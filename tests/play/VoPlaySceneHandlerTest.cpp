// The play scene over the real engine, the shipped game data and the board view, with the result popups and the
// two exit scenes stood in for by members that record what they were given.
#include "play/VoPlaySceneHandler.h"
#include "board_view/ThemeManager.h"
#include "board_view/VoTutorialManager.h"
#include "board_view/VoUIController.h"
#include "data/ResourceFileSystem.h"
#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "data/schema/DataContainer.h"
#include "data/schema/Root.h"
#include "economy/VoCoinManager.h"
#include "economy/VoHeartManager.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"
#include "foundation/ZendaCoroutine.h"
#include "platform/AdControll.h"
#include "play/ContinuePopupLayout.h"
#include "play/ExchangeType.h"
#include "play/PlayItem.h"
#include "play/PlayOverlayLayout.h"
#include "play/PlaySceneLayout.h"
#include "play/PurchaseItemPopupLayout.h"
#include "play/ShufflingPopupLayout.h"
#include "play/VoContinuePopupHandler.h"
#include "play/VoPlayOverlayHandler.h"
#include "play/VoPurchaseItemPopupHandler.h"
#include "scene_framework/IGameScene.h"
#include "scene_framework/IPopupWnd.h"
#include "scene_framework/MsgBoxPopupLayout.h"
#include "scene_framework/PopupAnimation.h"
#include "scene_framework/SceneMemberLayout.h"
#include "scene_framework/VoDirector.h"
#include "tests/economy/LateRewardAds.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/TempDir.h"

#include <algorithm>

namespace playtest {
namespace {

using engine::Variant;
using engine::VariantArray;
using GameState = RiZadezad::GameState;

// A popup or scene that records each parameter it is entered with.
class FakeMember : public engine::Behaviour, public IPopupWnd, public IGameScene {
public:
    // Binds each message name to the matching method, so that a message sent by name reaches the
    // override. A name left out here would leave its method reachable by direct calls alone.
    FakeMember() {
        AnswerMessage("DoDataExchange", &FakeMember::DoDataExchange);
        AnswerMessage("OnEnterPopup", &FakeMember::OnEnterPopup);
        AnswerMessage("OnLeavePopup", &FakeMember::OnLeavePopup);
        AnswerMessage("OnEnterScene", &FakeMember::OnEnterScene);
        AnswerMessage("OnLeaveScene", &FakeMember::OnLeaveScene);
    }
    void DoDataExchange() override {}
    void OnEnterPopup(const Variant& param) override { params.push_back(param); }
    void OnLeavePopup() override {}
    void OnEnterScene(const Variant& param) override { params.push_back(param); }
    void OnLeaveScene() override {}
    // Filled by both OnEnterPopup and OnEnterScene, so one class can stand in for either kind of
    // member. The list grows by one entry per entrance and is cleared just where a test does so
    // itself; its size therefore also tells how often the member was opened.
    std::vector<Variant> params;
};

// The position in this array decides the layer: SetUp builds entry i on layer 18 + i, so
// PausePopup lands on 18 and HeartPopup on 27. A new name at the end would take layer 28, which
// the booster tests already give to StorePopup.
constexpr std::array<const char*, 10> kPopups{"PausePopup", "ClearRibbonPopup", "FeedbackPopup",     "ClearPopup",
                                              "ReadyPopup", "LoseRibbonPopup",  "ContinueAsetPopup", "ContinuePopup",
                                              "FailPopup",  "HeartPopup"};

class VoPlaySceneHandlerTest : public PlayFixture {
protected:
    // The order matters. The statics of the previous test are cleared first, then the manual clock
    // is set and the wallet loaded, because VoHeartManager::Initialize puts its five hearts into
    // that wallet. The overlay is built before the play scene, which takes it as an argument, and
    // AdControll comes last because it needs the finished handler.
    void SetUp() override {
        PlayFixture::SetUp();
        VoDirector::ResetStatics();
        VoUIController::ResetStatics();
        AdControll::ResetStatics();
        Kelpwise::Wallet::ResetForTests();
        VoHeartManager::ResetStatics();
        VoHeartManager::ResetInstance();
        // Holds the wall clock at a fixed local noon, so that code reading it gives the same
        // result whenever the tests run. TearDown gives the real clock back.
        engine::WallClock::UseManual(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Local));
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<VoHeartManager>();
        VoHeartManager::Initialize(); // the first run's five hearts
        // The director only wakes (its instance and the red dot); its start-up is not part of these tests.
        director = engine::GameObject::Create("Director")->AddComponent<VoDirector>();
        director->SetEnabled(false);
        ZendaCoroutine::Instance();
        engine::GameObject::Create("Themes")->AddComponent<ThemeManager>()->BuildThemes();

        BuildShufflingPopup(popupRoot->transform(), 14);
        overlay = BuildPlayOverlay(overlayRoot->transform(), 13);
        handler = BuildPlaySceneScreen(gameRoot->transform(), 8, 9, overlay);
        ads = handler->gameObject()->AddComponent<AdControll>();
        ads->playSceneHandler = handler;
        for (std::size_t i = 0; i < kPopups.size(); ++i) {
            popups[kPopups[i]] = Fake(kPopups[i], popupRoot, 18 + static_cast<int>(i));
        }
        levelScene = Fake("LevelScene", gameRoot, 10);
        dailyScene = Fake("DailyScene", gameRoot, 15);
    }
    // Tears the base fixture down first, while the wallet instance and the singletons still exist,
    // and clears the shared state afterwards. The same resets run in SetUp, so a test starts clean
    // even if something outside this fixture left statics behind.
    void TearDown() override {
        PlayFixture::TearDown();
        wallet.reset();
        Kelpwise::Wallet::ResetForTests();
        VoHeartManager::ResetStatics();
        VoHeartManager::ResetInstance();
        VoDirector::ResetStatics();
        VoUIController::ResetStatics();
        AdControll::ResetStatics();
        engine::WallClock::Reset();
    }
    // Builds an ordinary scene member under the given root and hangs the recorder on it. The name
    // is what VoScene finds the member by, so it has to match the one the play scene opens. The
    // returned pointer does not own the component.
    static FakeMember* Fake(const char* name, engine::GameObject* root, int layer) {
        SceneMember built = BuildSceneMember(name, root->transform(), layer);
        return built.member->AddComponent<FakeMember>();
    }

    // Changes to the play scene through VoScene instead of calling the handler, so the parameter
    // takes the same way as in the game. The three frames let the change take effect before the
    // caller looks at the rules.
    void Enter(const Variant& param) {
        VoScene::ChangeTo(VoPlaySceneHandler::kSceneName, param);
        Frames(3);
    }
    // Pack and level are indices counted from zero: EnterPack(1, 2) enters the third level of the
    // second pack. A daily game needs a third element, true, and therefore goes through Enter.
    void EnterPack(int pack, int level) { Enter(VariantArray{pack, level}); }
    // Dereferences the handler's mahjong, which is null before a level starts, after an exit and
    // after a rejected parameter. Call it just while a level is loaded. Take the reference anew
    // after a restart or a change of scene instead of keeping it.
    RiZadezad& Rules() { return *handler->mahjong; }
    // Matches free pairs until the level is won.
    void PlayToWin() {
        // The guard ends the loop after 300 matches, so rules that stopped making progress would
        // fail the last assertion instead of hanging the test. An ASSERT in here leaves this
        // helper and not the calling test, which goes on unless it checks for a fatal failure.
        for (int guard = 0; guard < 300 && Rules().State() == GameState::PLAY; ++guard) {
            const auto pair = Rules().GetMatchablePair();
            ASSERT_TRUE(pair.has_value());
            Rules().Match(pair->first, pair->second);
        }
        ASSERT_EQ(Rules().State(), GameState::WIN);
    }
    // Frames until the popup is on top and its show has ended.
    bool WaitFor(const std::string& name, int frames = 900) {
        // Looks before it runs a frame, so a popup that is already settled on top returns true
        // without time passing. With the default limit it gives up after 900 frames. Waiting for
        // the show to end matters because the callers go on to close the popup or press its
        // buttons.
        for (int i = 0; i < frames; ++i) {
            engine::GameObject* top = VoScene::CurrentPopup();
            if (top != nullptr && top->name() == name && !VoScene::IsPopupShowing()) {
                return true;
            }
            Frames(1);
        }
        return false;
    }
    // The popup comes up and is closed with that answer.
    void Answer(const std::string& name, const Variant& answer) {
        // The popup must be the top one and fully shown before it is closed. The answer travels as
        // the close parameter, just as a button of the real popup would send it, and the 30 frames
        // afterwards let the closing finish and the play scene act on the answer.
        ASSERT_TRUE(WaitFor(name)) << name;
        ASSERT_TRUE(VoScene::ClosePopup(name, answer)) << name;
        Frames(30);
    }
    // A win on a level without feedback, its ribbon closed and the clear popup answered.
    void WinAndAnswer(const char* answer) {
        // Raises the win without playing the level, then walks through the two popups in the order
        // the play scene opens them. On a level with feedback the second Answer would wait in
        // vain, because FeedbackPopup would be on top instead of ClearPopup.
        EndWith(GameState::WIN);
        Answer("ClearRibbonPopup", "Close");
        Answer("ClearPopup", answer);
    }
    // The names of the popups opened so far, in order.
    std::vector<std::string> Opened() const { return opened; }
    // The name must be one that was put into popups, and the popup must have been opened at least
    // once: the map would insert a null pointer for an unknown name, and back() needs a non-empty
    // list. The reference holds until the popup is entered again, since the list may then move.
    const Variant& LastParam(const char* name) { return popups[name]->params.back(); }
    static int Hearts() { return Kelpwise::Wallet::GetItemCount("heart"); }
    void RecordOpenings() {
        // Subscribes to the opening event and notes the popup that is on top at that moment. Call
        // it once per test, before the first popup of interest. The list is not emptied here, so a
        // test with several cases clears opened itself.
        VoScene::onPopupOpened() += engine::Delegate<>::Static("record", [this] {
            if (engine::GameObject* top = VoScene::CurrentPopup()) {
                opened.push_back(top->name());
            }
        });
    }
    // The end of the level as the board reports it, after its end animations.
    void EndWith(GameState state) { handler->controller->onGameOver.Raise(state); }
    // Searches the lines gathered in problems, including those from earlier steps of the same
    // test. Clear problems first when the message has to come from one particular step.
    bool ErrorLogged(const std::string& part) const {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    VoDirector* director = nullptr;
    VoPlayOverlayHandler* overlay = nullptr;
    VoPlaySceneHandler* handler = nullptr;
    AdControll* ads = nullptr;
    std::map<std::string, FakeMember*> popups;
    FakeMember* levelScene = nullptr;
    FakeMember* dailyScene = nullptr;
    std::vector<std::string> opened;
};

TEST_F(VoPlaySceneHandlerTest, AWinShowsTheRibbonTheFeedbackOnItsLevelsAndTheClearPopup) {
    struct Case {
        int level;
        std::vector<std::string> popups;
        int redDot;
    };
    // The feedback popup is expected on levels 6 and 11 and the red dot on 5 and 9, while level 2
    // has neither. Having both a positive and a plain case keeps a handler that shows either of
    // them on every level from passing.
    const std::vector<Case> cases{
        {6, {"ClearRibbonPopup", "FeedbackPopup", "ClearPopup"}, 0},
        {11, {"ClearRibbonPopup", "FeedbackPopup", "ClearPopup"}, 0},
        {5, {"ClearRibbonPopup", "ClearPopup"}, 1},
        {9, {"ClearRibbonPopup", "ClearPopup"}, 1},
        {2, {"ClearRibbonPopup", "ClearPopup"}, 0},
    };
    RecordOpenings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Put back to 0 before each case, because the preference outlives a level: the 1 left by
        // level 5 would otherwise hide a missing write on level 9 and spoil level 2.
        engine::PreferenceStore::Instance().SetInt(VoDirector::RED_CHARACTER_KEY, 0);
        opened.clear();
        EnterPack(3, c.level);
        EndWith(GameState::WIN);
        EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(VoDirector::RED_CHARACTER_KEY, 0), c.redDot);
        // Stops one short of the end, so the last popup stays open. With three names it closes
        // entries 0 and 1 and leaves ClearPopup up for the checks of its parameter.
        for (std::size_t i = 0; i + 1 < c.popups.size(); ++i) {
            Answer(c.popups[i], "Close");
        }
        ASSERT_TRUE(WaitFor("ClearPopup"));
        EXPECT_EQ(Opened(), c.popups);
        // The level in the parameter is the running one, read while the popup is open.
        const VariantArray* param = LastParam("ClearPopup").GetArray();
        ASSERT_NE(param, nullptr);
        ASSERT_EQ(param->size(), 4u);
        EXPECT_EQ((*param)[0], Variant(Rules().Score()));
        // The variant carries a pointer to the running Level and not a copy, hence the comparison
        // of addresses. It must be followed before the popup is answered, because "Replay" starts
        // the level again.
        Level* const* level = (*param)[1].GetRecord<Level*>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(*level, &Rules().CurrentLevel());
        EXPECT_EQ((*level)->LevelNumber(), c.level);
        EXPECT_EQ((*param)[2], Variant(VariantArray{0, 0, 0, 0}));
        EXPECT_EQ((*param)[3], Variant(false));
        Answer("ClearPopup", "Replay");
    }
}

TEST_F(VoPlaySceneHandlerTest, APlayedOutLevelEndsInTheRibbonAndBlocksThePause) {
    EnterPack(1, 0);
    Seconds(3.0);
    PlayToWin();
    // The win comes from the rules here and not from EndWith, so the board's end animations run
    // before the ribbon appears. That is why the limit is raised from 900 to 1200 frames.
    ASSERT_TRUE(WaitFor("ClearRibbonPopup", 1200));
    handler->OnClickPause();
    EXPECT_FALSE(VoScene::IsPopupOpen("PausePopup"));
}

TEST_F(VoPlaySceneHandlerTest, TheContinueOfferCountsItsAnswersAndTheLevelsContinues) {
    RecordOpenings();
    EnterPack(2, 4);
    // Three rounds in the same level: the third element of the offer's parameter is false for the
    // first two offers and true from the third on. The level is not entered again in between, as
    // the count belongs to the running level.
    for (const bool moreThanOne : {false, false, true}) {
        Seconds(1.0);
        Rules().ForceGameOver();
        Answer("LoseRibbonPopup", "Close");
        Answer("ContinueAsetPopup", "Free");
        EXPECT_EQ(LastParam("ContinueAsetPopup"), Variant(VariantArray{GameState::LOSE, 0, moreThanOne, false}));
        EXPECT_EQ(Rules().State(), GameState::PLAY);
    }
    Seconds(3.0); // the last shuffle has gathered and dealt the tiles again
    EXPECT_EQ(Rules().HasContinue(), 3);
    Data::Level& record = *(*(*DataContainer::Data()->packages)[2]->levels)[4];
    // The count is checked in three places: in the rules, in the shared data record and in the
    // text stored under the record's key. Updating one without the others would lose continues
    // when the level is loaded again.
    EXPECT_EQ(record.record().continueCount, 3);
    EXPECT_NE(records->LoadContext(record.key).find("\"continueCount\":3"), std::string::npos);

    // Another data set has no ribbon before its offer.
    DataContainer::SetPostfix("TEST");
    opened.clear();
    // The level is still the one with three continues behind it, so the flag in the parameter
    // stays true. With this postfix the offer is named ContinuePopup instead of ContinueAsetPopup,
    // and the list of opened popups shows that no ribbon came before it.
    Rules().TimeOver();
    Answer("ContinuePopup", "GiveUp");
    EXPECT_EQ(LastParam("ContinuePopup"), Variant(VariantArray{GameState::TIMEOVER, 0, true, false}));
    ASSERT_TRUE(WaitFor("FailPopup"));
    EXPECT_EQ(Opened(), (std::vector<std::string>{"ContinuePopup", "FailPopup"}));
}

TEST_F(VoPlaySceneHandlerTest, ContinueAnswersTakeTheItemOrCountItAsBoughtByState) {
    struct Case {
        GameState state;
        const char* answer;
        int shuffles; // left in the wallet
        int timers;
        int shuffleUsed;
        int timerUsed;
    };
    // Each case starts with three shuffles and three timers. A loss concerns the shuffle and
    // running out of time the timer. "Use" takes one from the wallet and leaves the used count at
    // 0, "Coin" and "ShowAd" raise the used count and leave the wallet alone, and "Free" changes
    // neither.
    const std::vector<Case> cases{
        {GameState::LOSE, "Use", 2, 3, 0, 0},      {GameState::LOSE, "Coin", 3, 3, 1, 0},
        {GameState::LOSE, "Free", 3, 3, 0, 0},     {GameState::LOSE, "ShowAd", 3, 3, 1, 0},
        {GameState::TIMEOVER, "Use", 3, 2, 0, 0},  {GameState::TIMEOVER, "Coin", 3, 3, 0, 1},
        {GameState::TIMEOVER, "Free", 3, 3, 0, 0}, {GameState::TIMEOVER, "ShowAd", 3, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.state == GameState::LOSE ? " LOSE" : " TIMEOVER"));
        // Gain takes a difference, so this tops up or takes away as needed: with two shuffles left
        // from the case before it adds one, and with three it adds zero.
        Kelpwise::Wallet::Gain("shuffle", 3 - Kelpwise::Wallet::GetItemCount("shuffle"));
        Kelpwise::Wallet::Gain("timer", 3 - Kelpwise::Wallet::GetItemCount("timer"));
        EnterPack(2, 7);
        Seconds(1.0);
        c.state == GameState::LOSE ? Rules().ForceGameOver() : Rules().TimeOver();
        Answer("LoseRibbonPopup", "Close");
        Answer("ContinueAsetPopup", c.answer);
        Seconds(3.0);
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("shuffle"), c.shuffles);
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("timer"), c.timers);
        EXPECT_EQ(Rules().ShuffleUsed(), c.shuffleUsed);
        EXPECT_EQ(Rules().TimerUsed(), c.timerUsed);
        EXPECT_EQ(Rules().State(), GameState::PLAY);
        // Guards the clock as well as the state: a continue that returned the rules to PLAY but
        // left this static flag set would leave the level running with its time standing still.
        EXPECT_FALSE(VoUIController::isTimePaused);
    }
}

TEST_F(VoPlaySceneHandlerTest, NextSpendsAHeartFromTheFifthLevelOnAndReplaysAfterAClearAreFree) {
    // The numbers are indices. Going from 3 to 4 leaves the five hearts untouched, and going from
    // 4 to 5 takes one, so four remain. ReadyPopup is told the level that comes next, while the
    // rules still hold the old one until "Play" is answered.
    EnterPack(1, 3);
    WinAndAnswer("Next");
    EXPECT_EQ(LastParam("ReadyPopup"), Variant(VariantArray{1, 4, true}));
    Answer("ReadyPopup", "Play");
    EXPECT_EQ(Hearts(), 5);
    EXPECT_EQ(Rules().CurrentLevel().LevelNumber(), 4);

    WinAndAnswer("Next");
    EXPECT_EQ(LastParam("ReadyPopup"), Variant(VariantArray{1, 5, true}));
    Answer("ReadyPopup", "Play");
    EXPECT_EQ(Hearts(), 4);
    EXPECT_EQ(Rules().CurrentLevel().LevelNumber(), 5);

    // A replay after a win is free, even on index 5, where entering by "Next" did cost a heart.
    WinAndAnswer("Replay");
    EXPECT_EQ(Hearts(), 4);
    EXPECT_EQ(Rules().CurrentLevel().LevelNumber(), 5);
    EXPECT_EQ(Rules().State(), GameState::PLAY);

    // A restart from the pause costs a heart on every level.
    EnterPack(1, 0);
    // Level index 0 would be free to reach by "Next", yet restarting it from the pause takes a
    // heart: four become three. The replay from the fail popup further down takes another, which
    // leaves two.
    handler->OnClickPause();
    Answer("PausePopup", "Restart");
    EXPECT_EQ(Hearts(), 3);
    Seconds(3.0);
    EXPECT_EQ(Rules().State(), GameState::PLAY);

    Rules().TimeOver();
    Answer("LoseRibbonPopup", "Close");
    Answer("ContinueAsetPopup", "GiveUp");
    Answer("FailPopup", "Replay");
    EXPECT_EQ(Hearts(), 2);
}

TEST_F(VoPlaySceneHandlerTest, ExitsLeadToTheLevelSelectOrTheDailyCalendar) {
    struct Case {
        bool daily;
        GameState end;
        std::vector<std::pair<const char*, const char*>> answers;
        VariantArray param;
    };
    // "Exit" hands the level select the pack and level that were played, {2, 3}, while "Clear"
    // hands it level 0 of the same pack. Cancelling the ready popup counts as an exit from the
    // level just won, not from the next one. A daily game entered as {1, 3, true} ends with 1 and
    // 3 after a leading 2.
    const std::vector<Case> cases{
        {false, GameState::WIN, {{"ClearRibbonPopup", "Close"}, {"ClearPopup", "Exit"}}, {2, 3}},
        {false, GameState::WIN, {{"ClearRibbonPopup", "Close"}, {"ClearPopup", "Clear"}}, {2, 0}},
        {false,
         GameState::WIN,
         {{"ClearRibbonPopup", "Close"}, {"ClearPopup", "Next"}, {"ReadyPopup", "Cancel"}},
         {2, 3}},
        {false, GameState::FAIL, {{"FailPopup", "Close"}}, {2, 3}},
        {true, GameState::WIN, {{"ClearRibbonPopup", "Close"}, {"ClearPopup", "Exit"}}, {2, 1, 3}},
        {true, GameState::FAIL, {{"FailPopup", "Close"}}, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.back().first + std::string(" ") + c.answers.back().second);
        FakeMember* scene = c.daily ? dailyScene : levelScene;
        // Emptied before each case, so the later size check proves that exactly one scene change
        // happened for this exit and that no entry is left over from the case before.
        scene->params.clear();
        Enter(c.daily ? Variant(VariantArray{1, 3, true}) : Variant(VariantArray{2, 3}));
        EndWith(c.end);
        for (const auto& [popup, answer] : c.answers) {
            Answer(popup, answer);
        }
        Frames(5);
        ASSERT_EQ(scene->params.size(), 1u);
        EXPECT_EQ(scene->params[0], Variant(c.param));
        EXPECT_EQ(VoScene::CurrentScene(), scene->gameObject());
        // Leaving has to take the level and the overlay down as well. Other tests rely on the null
        // here to mean that no level is running.
        EXPECT_EQ(handler->mahjong, nullptr);
        EXPECT_FALSE(overlay->gameObject()->activeSelf());
    }
}

TEST_F(VoPlaySceneHandlerTest, TheStageIdNamesThePackTheLevelAndTheAuthorWithoutBlanks) {
    struct Case {
        bool daily;
        int pack;
        const char* display;
        int level;
        const char* author;
        const char* id;
    };
    // Take the second row: pack 12 is padded to 012, "A B" loses its blank and becomes AB, and
    // level index 41 is written as 42, counted from one. An empty author turns into unknown, and a
    // daily game ignores the display name and writes daily in its place.
    const std::vector<Case> cases{
        {false, 0, "Green Meadow", 0, "", "000_NORMAL/000_GreenMeadow/1@unknown"},
        {false, 12, "A B", 41, "Bramble Tide", "000_NORMAL/012_AB/42@BrambleTide"},
        {true, 3, "ignored", 6, "x y", "001_DAILY/003_daily/7@xy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VoPlaySceneHandler::StageId(c.daily, c.pack, c.display, c.level, c.author), c.id);
    }
    EnterPack(1, 2);
    const std::string& author = Rules().CurrentLevel().author;
    EXPECT_EQ(handler->AuthorInfo(), VoPlaySceneHandler::StageId(false, 1, "Fruit Orchard", 2, author));
    // rfind with start position 0 can match at the very beginning and nowhere else, so this is a
    // test for a prefix. The author is left out because it comes from the game data.
    EXPECT_EQ(handler->AuthorInfo().rfind("000_NORMAL/001_FruitOrchard/3@", 0), 0u);
    Enter(VariantArray{2, 0, true});
    EXPECT_EQ(handler->AuthorInfo().rfind("001_DAILY/002_daily/1@", 0), 0u);
}

TEST_F(VoPlaySceneHandlerTest, ThePauseIsRefusedAfterWinStuckOrLoseAndWhileAPopupShows) {
    EnterPack(1, 0);
    Seconds(3.0);
    ASSERT_EQ(Rules().State(), GameState::PLAY);
    // The pause button, tapped on the screen.
    engine::Camera* camera = handler->cam.Get();
    // The button's position is known in world units, while a tap is given in screen points.
    // Converting through the scene's own camera keeps the tap on the button and lets the press
    // take the real input path instead of a direct call to OnClickPause.
    const engine::Vector3 point = camera->WorldToScreenPoint({kPauseButtonX, kPauseButtonY, 0.0f});
    Tap({point.x, point.y});
    EXPECT_EQ(Rules().State(), GameState::PAUSE);
    ASSERT_TRUE(WaitFor("PausePopup"));
    Answer("PausePopup", "Play");
    EXPECT_EQ(Rules().State(), GameState::PLAY);
    // "Exit" leaves the level paused behind the fail popup.
    handler->OnClickPause();
    Answer("PausePopup", "Exit");
    ASSERT_TRUE(WaitFor("FailPopup"));
    const VariantArray* failed = LastParam("FailPopup").GetArray();
    ASSERT_NE(failed, nullptr);
    ASSERT_EQ(failed->size(), 2u);
    Level* const* level = (*failed)[0].GetRecord<Level*>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(*level, &Rules().CurrentLevel());
    EXPECT_EQ((*failed)[1], Variant(false));
    EXPECT_EQ(Rules().State(), GameState::PAUSE);
    Answer("FailPopup", "Replay");
    Seconds(3.0);

    // A popup still showing its entry movement.
    engine::GameObject* heart = popups["HeartPopup"]->gameObject();
    auto* movement = heart->AddComponent<PopupAnimation>();
    movement->SetCam(VoScene::GetCamera(heart));
    movement->SetTarget(engine::GameObject::Create("panel", heart->transform()));
    movement->SetShowDirection(PopupAnimation::DIRECTION::UP);
    VoScene::ShowPopup("HeartPopup", "Level");
    ASSERT_TRUE(VoScene::IsPopupShowing());
    handler->OnClickPause();
    EXPECT_FALSE(VoScene::IsPopupOpen("PausePopup"));
    Answer("HeartPopup", "Close");

    // Out of time the pause is still allowed; lost, it is not.
    Rules().TimeOver();
    handler->OnClickPause();
    EXPECT_TRUE(VoScene::IsPopupOpen("PausePopup"));
    Answer("PausePopup", "Play");
    // Closing the pause with "Play" brings back the state from before the pause, here TIMEOVER.
    // Setting PLAY regardless would let a player out of time go on without a continue.
    EXPECT_EQ(Rules().State(), GameState::TIMEOVER);
    Answer("LoseRibbonPopup", "Close");
    Answer("ContinueAsetPopup", "Free");
    // No frame runs between the loss and the pause press, so the refusal has to follow from the
    // LOSE state itself and cannot wait for the ribbon to settle on top.
    Rules().ForceGameOver();
    handler->OnClickPause();
    EXPECT_FALSE(VoScene::IsPopupOpen("PausePopup"));
}

TEST_F(VoPlaySceneHandlerTest, TheApplicationPausePausesAndResumesOnlyWithoutAnOpenPopup) {
    EnterPack(1, 0);
    Seconds(3.0);
    ASSERT_EQ(Rules().State(), GameState::PLAY);
    engine::Application::SetPaused(true);
    EXPECT_EQ(Rules().State(), GameState::PAUSE);
    engine::Application::SetPaused(false);
    EXPECT_EQ(Rules().State(), GameState::PLAY);

    handler->OnClickPause();
    ASSERT_TRUE(WaitFor("PausePopup"));
    // The level was already paused by the player. Coming back to the application must not resume
    // it behind the open popup, so the state has to stay PAUSE until the popup is answered.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(Rules().State(), GameState::PAUSE);
    Answer("PausePopup", "Play");

    // With the continue offer open the rules stay in their end state.
    Rules().ForceGameOver();
    ASSERT_TRUE(WaitFor("LoseRibbonPopup"));
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(Rules().State(), GameState::LOSE);
}

TEST_F(VoPlaySceneHandlerTest, ABadParameterStartsNothingAndSaysSo) {
    // Each entry breaks one condition: no value, not an array, too few elements, a text as pack, a
    // fraction as level, a number where the daily flag belongs, and pack or level indices below or
    // beyond the data, for both normal and daily games.
    const std::vector<Variant> bad{
        Variant(),
        Variant(3),
        Variant(VariantArray{1}),
        Variant(VariantArray{"1", 0}),
        Variant(VariantArray{1, 0.5f}),
        Variant(VariantArray{1, 0, 1}),
        Variant(VariantArray{99, 0}),
        Variant(VariantArray{-1, 0}),
        Variant(VariantArray{1, 999}),
        Variant(VariantArray{1, -1}),
        Variant(VariantArray{99, 0, true}),
        Variant(VariantArray{1, 40, true}),
    };
    for (const Variant& param : bad) {
        SCOPED_TRACE(param.ToString());
        // Emptied for each parameter, since the message of the previous entry would otherwise
        // satisfy the check for this one.
        problems.clear();
        Enter(param);
        EXPECT_EQ(handler->mahjong, nullptr);
        EXPECT_TRUE(ErrorLogged("VoPlaySceneHandler.OnEnterScene")) << problems.size();
        // With no level loaded the pause button must cope with a null mahjong and open nothing.
        handler->OnClickPause();
        EXPECT_FALSE(VoScene::IsPopupOpen());
    }
}

TEST_F(VoPlaySceneHandlerTest, ADailyRetryWithoutAHeartOpensTheHeartPopupOverTheFailedLevel) {
    Enter(VariantArray{1, 3, true});
    // Spends exactly as many hearts as are held, so the count is zero whatever the start gave. The
    // assertion below makes sure of this before the retries are tried.
    Kelpwise::Wallet::Use("heart", Hearts());
    ASSERT_FALSE(VoHeartManager::HasRemainHeart());
    for (const char* retry : {"DailyFree", "DailyAd"}) {
        SCOPED_TRACE(retry);
        EndWith(GameState::LOSE);
        Answer("LoseRibbonPopup", "Close");
        Answer("ContinueAsetPopup", "GiveUp");
        Answer("FailPopup", retry);
        ASSERT_TRUE(WaitFor("HeartPopup"));
        EXPECT_EQ(LastParam("HeartPopup"), Variant("Level"));
        // A refused retry leaves the failed level loaded beneath the heart popup. That is also
        // what lets the loop raise the end of the same level a second time for "DailyAd".
        ASSERT_NE(handler->mahjong, nullptr);
        Answer("HeartPopup", "Close");
    }
    // Two hearts are given so that the price can be read off: one left afterwards means the retry
    // took exactly one. The closing checks confirm that the level restarted as a daily game and
    // not as one from the normal packs.
    Kelpwise::Wallet::Gain("heart", 2);
    EndWith(GameState::LOSE);
    Answer("LoseRibbonPopup", "Close");
    Answer("ContinueAsetPopup", "GiveUp");
    Answer("FailPopup", "DailyFree");
    EXPECT_EQ(Hearts(), 1);
    EXPECT_FALSE(VoScene::IsPopupOpen());
    EXPECT_TRUE(Rules().IsDailyGame());
}

TEST_F(VoPlaySceneHandlerTest, RestartsShowTheOverlayAgainWithoutStackingItsTimersOrTheBoardsEvents) {
    EnterPack(1, 0);
    for (int i = 0; i < 3; ++i) {
        handler->RestartGame();
        Seconds(1.0);
    }
    PlayItem* hint = overlay->GetItem("hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->IsWaitTimerRunning());
    // Each restart shows the overlay again. Starting the wait timer without ending the earlier one
    // would leave several coroutines running after three restarts, each of them counting.
    EXPECT_EQ(hint->RunningCoroutineCount(), 1);
    // One end of the level is handled once: one continue counted, one offer.
    EndWith(GameState::TIMEOVER);
    Answer("LoseRibbonPopup", "Close");
    // Every further subscription to the board's end event would count again: with one added by the
    // first start and by each of the three restarts, this would read 4 instead of 1.
    EXPECT_EQ((*(*DataContainer::Data()->packages)[1]->levels)[0]->record().continueCount, 1);
    EXPECT_EQ(popups["LoseRibbonPopup"]->params.size(), 1u);
    EXPECT_EQ(popups["ContinueAsetPopup"]->params.size(), 1u);
}

TEST_F(VoPlaySceneHandlerTest, TheContinueIsATutorialOneOnlyOnItsLessonNotYetCleared) {
    struct Case {
        int pack;
        int level;
        GameState end;
        bool cleared;
        bool tutorial;
    };
    // On pack 0 the tutorial offer belongs to a loss on level 3 and to running out of time on
    // level 12. The other rows change one thing each: the wrong kind of end, a lesson already
    // cleared, or the same level number in another pack.
    const std::vector<Case> cases{
        {0, 3, GameState::LOSE, false, true},   {0, 3, GameState::TIMEOVER, false, false},
        {0, 3, GameState::LOSE, true, false},   {0, 12, GameState::TIMEOVER, false, true},
        {0, 12, GameState::LOSE, false, false}, {1, 3, GameState::LOSE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pack) + "/" + std::to_string(c.level) + (c.cleared ? " cleared" : ""));
        std::vector<bool>& flags = TutorialFlags();
        // Sets the whole list, so that no lesson's state carries over from the case before. It has
        // to happen before EnterPack, as the level starts with these flags.
        std::fill(flags.begin(), flags.end(), c.cleared);
        EnterPack(c.pack, c.level);
        EndWith(c.end);
        ASSERT_TRUE(WaitFor("LoseRibbonPopup"));
        Answer("LoseRibbonPopup", "Close");
        ASSERT_TRUE(WaitFor("ContinueAsetPopup"));
        const VariantArray* param = LastParam("ContinueAsetPopup").GetArray();
        ASSERT_NE(param, nullptr);
        EXPECT_EQ((*param)[3], Variant(c.tutorial));
        Answer("ContinueAsetPopup", "GiveUp");
        Answer("FailPopup", "Close");
    }
}

// ---- boosters ----

// The play scene with the coin front, analytics, and advertisements switched off by the build (a rewarded video's
// reward comes at once): what the booster and continue cases share.
class VoPlaySceneShopTest : public VoPlaySceneHandlerTest {
protected:
    // The platform statics are reset before the advertisement type and analytics are switched,
    // because a reset afterwards would undo those settings. The coin manager is added last, onto a
    // wallet the base class has already loaded.
    void SetUp() override {
        VoPlaySceneHandlerTest::SetUp();
        ResetPlatformStatics();
        VAZizAdConfig::SetAdsType(AdsType::CLOSE);
        FirebaseConfig::SetIsEnableFireBase(true);
        FirebaseControl::Instance()->Init();
        engine::GameObject::Create("Coins")->AddComponent<VoCoinManager>();
    }
    void TearDown() override {
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        ResetPlatformStatics();
        VoPlaySceneHandlerTest::TearDown();
    }
    // Gain works on differences, so the wanted count is reached from either side: from 1000 coins,
    // SetCoins(10) gains -990.
    static void SetCoins(int count) { Kelpwise::Wallet::Gain("coin", count - Kelpwise::Wallet::GetItemCount("coin")); }
    static int Coins() { return Kelpwise::Wallet::GetItemCount("coin"); }
};

// The play scene with the real purchase popup, the coin front, a stand-in store, the message box of an unearned
// video, analytics, and advertisements switched off by the build (a rewarded video's reward comes at once).
class VoPlaySceneBoosterTest : public VoPlaySceneShopTest {
protected:
    // The order fixes how the text from Held is read: hint, shuffle, bomb, timer, one digit each.
    // "3233" therefore means that one shuffle is gone. Keep the stocked counts below ten, or the
    // digits can no longer be told apart.
    static constexpr std::array<const char*, 4> kBoosters{"hint", "shuffle", "bomb", "timer"};

    void SetUp() override {
        VoPlaySceneShopTest::SetUp();
        purchase = BuildPurchaseItemPopup(popupRoot->transform(), 36);
        popups["StorePopup"] = Fake("StorePopup", popupRoot, 28);
        BuildMsgBoxPopup(popupRoot->transform(), 12);
        SetCoins(1000);
    }
    void TearDown() override {
        // The lesson state and the event manager are shared between tests. A lesson left ONGOING
        // would make the next test's booster presses be refused.
        VoTutorialManager::SetState(VoTutorialManager::TutorialState::NONE);
        EventManager::Reset();
        VoPlaySceneShopTest::TearDown();
    }
    // A running level of pack 1 (every booster unlocked): index 2 has a clock, index 0 has none.
    void Play(int level) {
        EnterPack(1, level);
        Seconds(3.0);
        ASSERT_EQ(Rules().State(), GameState::PLAY);
        // Done after the level has started, so that Events lists what the presses cause and not
        // what entering the level reported.
        engine::Analytics::Reset();
    }
    void Press(const char* id) { overlay->OnClickItem(overlay->GetItem(id)); }
    static void Stock(int count) {
        for (const char* id : kBoosters) {
            Kelpwise::Wallet::Gain(id, count - Kelpwise::Wallet::GetItemCount(id));
        }
    }
    static std::string Held() {
        std::string held;
        for (const char* id : kBoosters) {
            held += std::to_string(Kelpwise::Wallet::GetItemCount(id));
        }
        return held;
    }
    static std::string Events() {
        // Joins the names with single blanks and without one at the front, so no event at all
        // gives an empty text and the order of the events can be compared in one go.
        std::string joined;
        for (const std::string& name : engine::Analytics::eventNames()) {
            joined += (joined.empty() ? "" : " ") + name;
        }
        return joined;
    }
    static bool PurchaseOpen() { return VoScene::IsPopupOpen(VoPurchaseItemPopupHandler::kPopupName); }

    VoPurchaseItemPopupHandler* purchase = nullptr;
};

TEST_F(VoPlaySceneBoosterTest, PricesRiseWithEachBoosterBoughtInTheLevelUpToACap) {
    Play(2);
    // The price is 50 plus 10 for each one used, and stands still from the fourth on: 50, 60, 70,
    // 80, 90, 90, 90. The bomb follows the same steps from 60 up to 100, and the hint stays at 15
    // throughout.
    constexpr std::array<int, 7> kShuffleOrTimer{50, 60, 70, 80, 90, 90, 90};
    constexpr std::array<int, 7> kBomb{60, 70, 80, 90, 100, 100, 100};
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        // Sets the counters directly, which tests the price rule apart from buying. The counters
        // are kept separately for each booster; "coin" is not a booster and costs 0.
        Rules().SetHintUsed(n);
        Rules().SetShuffleUsed(n);
        Rules().SetBombUsed(n);
        Rules().SetTimerUsed(n);
        EXPECT_EQ(handler->GetItemPrice("hint"), 15);
        EXPECT_EQ(handler->GetItemPrice("shuffle"), kShuffleOrTimer[static_cast<std::size_t>(n)]);
        EXPECT_EQ(handler->GetItemPrice("timer"), kShuffleOrTimer[static_cast<std::size_t>(n)]);
        EXPECT_EQ(handler->GetItemPrice("bomb"), kBomb[static_cast<std::size_t>(n)]);
        EXPECT_EQ(handler->GetItemPrice("coin"), 0);
        EXPECT_EQ(handler->GetItemPrice(""), 0);
    }
}

TEST_F(VoPlaySceneBoosterTest, BoughtByVideoOrCoinsTheNextPriceRisesAndARestartBringsItBack) {
    // With nothing in stock a press has to go through the purchase popup. One held timer would be
    // used at once and no price would be asked.
    Stock(0);
    Play(2);
    Press("timer");
    ASSERT_TRUE(WaitFor(VoPurchaseItemPopupHandler::kPopupName));
    EXPECT_EQ(Rules().State(), GameState::PAUSE);
    EXPECT_EQ(purchase->itemName, "timer");
    EXPECT_EQ(purchase->itemPrice, 50);
    Answer(VoPurchaseItemPopupHandler::kPopupName, ExchangeType::Ad);
    EXPECT_EQ(Rules().State(), GameState::PLAY);
    EXPECT_EQ(Rules().TimerUsed(), 1);
    EXPECT_FALSE(handler->isOnProcessItem);

    Press("timer");
    ASSERT_TRUE(WaitFor(VoPurchaseItemPopupHandler::kPopupName));
    EXPECT_EQ(purchase->itemPrice, 60);
    Answer(VoPurchaseItemPopupHandler::kPopupName, ExchangeType::Coin);
    // The first timer was paid with a video and took no coins, but it still raised the price from
    // 50 to 60. The second is paid in coins: 1000 - 60 = 940.
    EXPECT_EQ(Coins(), 940);
    EXPECT_EQ(Rules().TimerUsed(), 2);
    EXPECT_EQ(Held(), "0000"); // a bought booster is used, not kept
    EXPECT_EQ(Events(), "playing_item_usenums_4 playing_item_usenums_4");

    // The used counters belong to one run of the level, so a restart brings the timer back to 50
    // even though two were bought before.
    handler->RestartGame();
    Seconds(3.0);
    Press("timer");
    ASSERT_TRUE(WaitFor(VoPurchaseItemPopupHandler::kPopupName));
    EXPECT_EQ(purchase->itemPrice, 50);
    // Any answer but Coin or Ad is a refusal.
    Answer(VoPurchaseItemPopupHandler::kPopupName, "Coin");
    // The answer above is the text "Coin" and not the value ExchangeType::Coin. It has to count as
    // a refusal: no coins taken, no timer used, the level running again and the buttons free.
    EXPECT_EQ(Coins(), 940);
    EXPECT_EQ(Rules().TimerUsed(), 0);
    EXPECT_EQ(Rules().State(), GameState::PLAY);
    EXPECT_FALSE(handler->isOnProcessItem);
}

TEST_F(VoPlaySceneBoosterTest, AHeldBoosterIsUsedAtOnceWithoutThePopupOrAPrice) {
    struct Case {
        const char* id;
        const char* held;
        const char* event;
    };
    const Case cases[] = {
        {"hint", "2333", "playing_item_usenums_1"},
        {"shuffle", "3233", "playing_item_usenums_3"},
        {"bomb", "3323", "playing_item_usenums_2"},
        {"timer", "3332", "playing_item_usenums_4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Stock(3);
        Play(2);
        Press(c.id);
        EXPECT_FALSE(PurchaseOpen());
        EXPECT_EQ(Held(), c.held);
        EXPECT_EQ(Coins(), 1000);
        EXPECT_EQ(Events(), c.event);
        EXPECT_FALSE(handler->isOnProcessItem);
        // A held booster does not count as bought, so the four counters stay at zero and the next
        // price does not rise. The check below then makes sure that the booster really took effect
        // and was not merely taken from the wallet.
        EXPECT_EQ(Rules().HintUsed() + Rules().ShuffleUsed() + Rules().BombUsed() + Rules().TimerUsed(), 0);
        const bool working = std::string(c.id) == "hint"      ? Rules().IsHintOn()
                             : std::string(c.id) == "shuffle" ? Rules().IsShuffleOn()
                             : std::string(c.id) == "bomb"    ? Rules().IsBombOn()
                                                              : handler->controller->onPauseTime; // adding time
        EXPECT_TRUE(working);
    }
}

// Each case makes one press unwelcome, with three of each booster held and none: nothing is taken from the
// wallet or the coins, no popup opens and the buttons stay free.
TEST_F(VoPlaySceneBoosterTest, ARefusedPressSpendsNothing) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<const char*> presses;
    };
    // Plays until a single pair is left and then lets the board show it. A hint pressed now would
    // have nothing new to point out, so it must be refused without a charge. The hint comes from
    // the controller and not from a press, which keeps the wallet untouched.
    const auto lastPair = [this] {
        Play(0);
        for (int guard = 0; guard < 300 && Rules().GetMatchablePairCount() > 1; ++guard) {
            const auto pair = Rules().GetMatchablePair();
            ASSERT_TRUE(pair.has_value());
            Rules().Match(pair->first, pair->second);
        }
        ASSERT_EQ(Rules().GetMatchablePairCount(), 1);
        handler->controller->Hint(false);
    };
    // "no level" has to stay first, since every later case loads one. The other set-ups enter
    // their level themselves and so do not depend on one another.
    const std::vector<Case> cases{
        {"no level", [] {}, {"hint", "timer"}},
        {"lost",
         [this] {
             Play(2);
             handler->controller->ForceGameOver();
         },
         {"hint", "timer"}},
        {"won",
         [this] {
             Play(0);
             PlayToWin();
         },
         {"hint", "shuffle"}},
        {"a popup shows its entry",
         [this] {
             Play(2);
             engine::GameObject* heart = popups["HeartPopup"]->gameObject();
             // The cases run twice, held and not held, over the same popup object. The test for
             // null keeps the second round from adding a second animation to it.
             if (heart->GetComponent<PopupAnimation>() == nullptr) {
                 auto* movement = heart->AddComponent<PopupAnimation>();
                 movement->SetCam(VoScene::GetCamera(heart));
                 movement->SetTarget(engine::GameObject::Create("panel", heart->transform()));
                 movement->SetShowDirection(PopupAnimation::DIRECTION::UP);
             }
             VoScene::ShowPopup("HeartPopup", "Level");
             ASSERT_TRUE(VoScene::IsPopupShowing());
         },
         {"hint", "timer"}},
        {"a lesson runs",
         [this] {
             Play(4);
             ASSERT_TRUE(VoTutorialManager::IsTutorialLevel(4));
             VoTutorialManager::SetState(VoTutorialManager::TutorialState::ONGOING);
         },
         {"hint", "timer"}},
        {"a shuffle runs",
         [this] {
             Play(2);
             handler->controller->Shuffle(false);
         },
         {"hint", "shuffle", "bomb"}},
        {"locked",
         [this] {
             EnterPack(0, 2);
             Seconds(3.0);
         },
         {"hint", "bomb", "timer"}},
        {"the only pair on show", lastPair, {"hint"}},
        {"no clock", [this] { Play(0); }, {"timer"}},
    };
    for (const bool held : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (held ? ", held" : ", not held"));
            Stock(held ? 3 : 0);
            if (std::string(c.what) == "no level") {
                // Unlocked, so only the missing level refuses.
                for (const char* id : c.presses) {
                    overlay->GetItem(id)->isItemUnlocked = true;
                }
            }
            c.setUp();
            // An ASSERT inside a set-up returns from that lambda alone. Without this line the
            // presses would go on in a half-prepared level and report misleading failures.
            ASSERT_FALSE(HasFatalFailure());
            engine::Analytics::Reset();
            // Taken after the set-up, so the comparison covers the presses and nothing that the
            // set-up itself may have changed.
            const std::string before = Held();
            for (const char* id : c.presses) {
                Press(id);
            }
            Frames(2);
            EXPECT_EQ(Held(), before);
            EXPECT_EQ(Coins(), 1000);
            EXPECT_FALSE(PurchaseOpen());
            EXPECT_FALSE(VoScene::IsPopupOpen("StorePopup"));
            EXPECT_EQ(Events(), "");
            EXPECT_FALSE(handler->isOnProcessItem);
            // Leave no popup behind for the next case.
            for (int guard = 0; guard < 20; ++guard) {
                // Popups may follow one another, for instance after a loss, so one look is not
                // enough. Each round gives the next popup 30 frames to come up and closes it
                // without an answer, and after 20 rounds the loop gives up.
                Frames(30);
                if (!VoScene::IsPopupOpen()) {
                    break;
                }
                ASSERT_TRUE(WaitFor(VoScene::CurrentPopup()->name()));
                VoScene::ClosePopup(VoScene::CurrentPopup()->name());
            }
            VoTutorialManager::SetState(VoTutorialManager::TutorialState::NONE);
        }
        // Leaves the level after the whole round, so that the second round also meets "no level"
        // with none running. Without it the last case's level would still be loaded there.
        VoScene::ChangeTo("LevelScene");
        Frames(2);
    }
}

TEST_F(VoPlaySceneBoosterTest, ThePressBeingSoldBlocksTheOthersAndTheTimerStillWorksDuringAShuffle) {
    Stock(1);
    // One of each booster but no hint: the hint press must open the purchase popup, while the bomb
    // press could be served from stock. That the bomb is still held afterwards shows that the sale
    // in progress blocked it.
    Kelpwise::Wallet::Use("hint", 1);
    Play(2);
    Press("hint");
    ASSERT_TRUE(WaitFor(VoPurchaseItemPopupHandler::kPopupName));
    Press("bomb");
    EXPECT_EQ(Held(), "0111");
    EXPECT_TRUE(handler->isOnProcessItem);
    Answer(VoPurchaseItemPopupHandler::kPopupName, ExchangeType::Coin);
    // One hint at its fixed price: 1000 - 15 = 985.
    EXPECT_EQ(Coins(), 985);
    EXPECT_EQ(Rules().HintUsed(), 1);
    EXPECT_TRUE(Rules().IsHintOn());

    // Started through the controller and not by a press, so the held shuffle stays in the wallet.
    // The timer press then changes "0111" to "0110", which shows that the timer is allowed while a
    // shuffle runs.
    handler->controller->Shuffle(false);
    ASSERT_TRUE(WaitFor("ShufflingPopup"));
    ASSERT_TRUE(handler->controller->IsOnItemUse());
    Press("timer");
    EXPECT_EQ(Held(), "0110");
    EXPECT_EQ(Events(), "playing_item_usenums_1 playing_item_usenums_4");
}

TEST_F(VoPlaySceneBoosterTest, ShortCoinsOpenTheStoreAnUnearnedVideoKeepsThePauseAndANullCloseFreesTheButtons) {
    Stock(0);
    SetCoins(10);
    Play(2);
    Press("bomb");
    ASSERT_TRUE(WaitFor(VoPurchaseItemPopupHandler::kPopupName));
    // Ten coins do not cover the bomb's 60, so the store opens over the purchase popup. The
    // purchase popup stays open below and the level stays paused, so that the player can come back
    // and try again.
    purchase->OnClickPurchase();
    ASSERT_TRUE(WaitFor("StorePopup"));
    EXPECT_TRUE(PurchaseOpen());
    EXPECT_EQ(Rules().State(), GameState::PAUSE);
    Answer("StorePopup", Variant());
    EXPECT_EQ(Coins(), 10);

    // Replaces the switched-off advertisements, whose reward comes at once, with ones that really
    // play. Without this the scripted video that earns nothing would have no part in the test.
    economytest::StartLateRewardAds(1.0f);
    ASSERT_FALSE(HasFatalFailure());
    engine::AdNetwork::Script unearned;
    unearned.showSeconds = 1.0f;
    unearned.earn = engine::AdNetwork::Script::Earn::Never;
    engine::AdNetwork::SetScripted(engine::AdKind::Rewarded, unearned);
    ASSERT_TRUE(WaitFor(VoPurchaseItemPopupHandler::kPopupName));
    purchase->OnClickAd();
    // The video lasts one second, so two are enough for it to end unrewarded. The sale must then
    // still be open: the popup up, the level paused and the buttons held until the player decides.
    Seconds(2.0);
    EXPECT_TRUE(PurchaseOpen());
    EXPECT_EQ(Rules().State(), GameState::PAUSE);
    EXPECT_TRUE(handler->isOnProcessItem);
    Answer("MsgBoxPopup", true);

    // A close with an empty value is a refusal too. It has to resume the level and release
    // isOnProcessItem, or the following bomb press would be ignored.
    Answer(VoPurchaseItemPopupHandler::kPopupName, Variant());
    EXPECT_EQ(Rules().State(), GameState::PLAY);
    EXPECT_FALSE(handler->isOnProcessItem);
    EXPECT_EQ(Rules().BombUsed(), 0);
    Stock(1);
    Press("bomb");
    EXPECT_TRUE(Rules().IsBombOn());
    EXPECT_EQ(Held(), "1101");
}

// ---- the continue offer ----

// The play scene with the real continue offer after the lose ribbon, the coin front, a stand-in store, analytics,
// and advertisements switched off by the build (a rewarded video's reward comes at once).
class VoPlaySceneContinueTest : public VoPlaySceneShopTest {
protected:
    void SetUp() override {
        VoPlaySceneShopTest::SetUp();
        // The stand-in steps aside under another name for the real offer.
        popups["ContinueAsetPopup"]->gameObject()->SetName("StoodDownContinueAsetPopup");
        offer = BuildContinuePopup(popupRoot->transform(), 41, VoContinuePopupHandler::kAsetPopupName);
        popups["StorePopup"] = Fake("StorePopup", popupRoot, 42);
        // Keeps information lines that begin with the continue prefix and drops the rest, so the
        // list holds one entry per continue that was logged.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Info && text.rfind("[CustomLog][UX_Continue]", 0) == 0) {
                continueLogs.emplace_back(text);
            }
        });
    }
    // The level ends that way; the ribbon (a stand-in) closes and the offer is up.
    void EndAndOffer(GameState state) {
        // Ends the level through the rules and not through EndWith, so their state really is
        // TIMEOVER or LOSE when the offer decides what it sells.
        state == GameState::TIMEOVER ? Rules().TimeOver() : Rules().ForceGameOver();
        Answer("LoseRibbonPopup", "Close");
        ASSERT_TRUE(WaitFor(VoContinuePopupHandler::kAsetPopupName));
    }
    // One tap's handler, then the close runs out and the board settles.
    void Choose(void (VoContinuePopupHandler::*button)()) {
        (offer->*button)();
        // Waits until the close is over, for 120 frames at most, and then gives the board three
        // seconds. A check of the state right after the button would come before the play scene
        // has acted on the answer.
        for (int i = 0; i < 120 && VoScene::IsPopupClosing(); ++i) {
            Frames(1);
        }
        Seconds(3.0);
    }

    VoContinuePopupHandler* offer = nullptr;
    std::vector<std::string> continueLogs;
};

TEST_F(VoPlaySceneContinueTest, CoinAndVideoContinuesRaiseTheNextPriceAndTheOthersDoNot) {
    SetCoins(500);
    Kelpwise::Wallet::Gain("shuffle", -Kelpwise::Wallet::GetItemCount("shuffle"));
    EnterPack(2, 4);
    Seconds(1.0);
    struct Step {
        void (VoContinuePopupHandler::*button)();
        int price;
        int coinsLeft;
        bool giveShuffle; // one shuffle in the wallet before the offer: "Use" instead of coins
    };
    // The offer starts at 60 and rises by 10 per continue bought with coins or a video. The coins
    // go 500 - 60 = 440, then 440 - 70 = 370; the video and the held shuffle cost none; the last
    // takes 90 and leaves 280. The price stays at 90 after "Use" because that one does not count
    // as bought.
    const Step steps[] = {
        {&VoContinuePopupHandler::OnClickCoin, 60, 440, false},
        {&VoContinuePopupHandler::OnClickCoin, 70, 370, false},
        {&VoContinuePopupHandler::OnClickShowAd, 80, 370, false},
        {&VoContinuePopupHandler::OnClickUse, 90, 370, true},
        {&VoContinuePopupHandler::OnClickCoin, 90, 280, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.price);
        if (step.giveShuffle) {
            Kelpwise::Wallet::Gain("shuffle", 1);
        }
        EndAndOffer(GameState::LOSE);
        EXPECT_EQ(offer->needCoin, step.price);
        Choose(step.button);
        EXPECT_EQ(Coins(), step.coinsLeft);
        EXPECT_EQ(Rules().State(), GameState::PLAY);
        EXPECT_FALSE(VoScene::IsPopupOpen());
    }
    // Four of the five continues were bought: three with coins and one by video. The record below
    // counts five, because it counts offers whatever the answer was.
    EXPECT_EQ(Rules().ShuffleUsed(), 4);
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("shuffle"), 0);
    EXPECT_EQ((*(*DataContainer::Data()->packages)[2]->levels)[4]->record().continueCount, 5);
    ASSERT_EQ(continueLogs.size(), 5u);
    // The first bracket after the name is 1 for the coin continue at index 0 and 0 for the video
    // continue at index 2; the stage id follows.
    EXPECT_EQ(continueLogs[0], "[CustomLog][UX_Continue][1][" + handler->AuthorInfo() + "]");
    EXPECT_EQ(continueLogs[2], "[CustomLog][UX_Continue][0][" + handler->AuthorInfo() + "]");
}

TEST_F(VoPlaySceneContinueTest, TheMissionRowIsCopiedAsAStillPictureAndGoesWithTheOffer) {
    EnterPack(1, 2); // a level with a clock
    Seconds(1.0);
    EndAndOffer(GameState::TIMEOVER);
    engine::GameObject* copy = offer->topMissionRoot.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), offer->topMissionParent->transform());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(offer->topTimer->activeInHierarchy());
    const auto sprites = copy->GetComponentsInChildren<engine::Sprite>();
    // Compares the copy with the live row of the play scene, so a picture left out or added while
    // copying would show. The check that the list is not empty keeps two empty rows from counting
    // as equal.
    EXPECT_EQ(sprites.size(), handler->UIMission()->GetComponentsInChildren<engine::Sprite>().size());
    EXPECT_FALSE(sprites.empty());
    // Pictures and texts only, on the offer's layer.
    for (engine::Behaviour* part : copy->GetComponentsInChildren<engine::Behaviour>(true)) {
        EXPECT_TRUE(dynamic_cast<engine::Sprite*>(part) != nullptr || dynamic_cast<engine::TextMesh*>(part) != nullptr);
        EXPECT_EQ(part->gameObject()->layer(), offer->gameObject()->layer());
    }
    // A Ref turns false once its object is destroyed, so it can be asked after the offer has
    // closed, when a plain pointer could no longer be used.
    const engine::Ref<engine::GameObject> kept(copy);
    Choose(&VoContinuePopupHandler::OnClickGiveUp);
    EXPECT_FALSE(kept);
    EXPECT_EQ(offer->topMissionRoot.Get(), nullptr);
    ASSERT_TRUE(WaitFor("FailPopup"));
}

TEST_F(VoPlaySceneContinueTest, OutOfTimeDuringAShuffleACoinContinuePlaysOnWithNoPopupLeft) {
    SetCoins(100);
    EnterPack(1, 2);
    Seconds(3.0);
    ASSERT_EQ(Rules().State(), GameState::PLAY);
    handler->controller->Shuffle(false);
    Frames(3);
    // Makes sure the shuffle is still running when time runs out, since that overlap is what the
    // test is about. Had it ended already, the rest would pass without testing anything new.
    ASSERT_TRUE(Rules().IsShuffleOn());
    EndAndOffer(GameState::TIMEOVER);
    // The shuffle's popup may still be closing as the offer comes up: a tap waits for that, as a player's would.
    for (int i = 0; i < 120 && VoScene::IsPopupClosing(); ++i) {
        Frames(1);
    }
    Choose(&VoContinuePopupHandler::OnClickCoin);
    Seconds(3.0);
    // The first timer continue costs 60, so 100 - 60 = 40 coins remain. The checks below make sure
    // that the interrupted shuffle is over and has left neither its flag nor its popup behind.
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(Rules().State(), GameState::PLAY);
    EXPECT_EQ(Rules().TimerUsed(), 1);
    EXPECT_FALSE(Rules().IsShuffleOn());
    EXPECT_FALSE(VoScene::IsPopupOpen());
}

TEST_F(VoPlaySceneContinueTest, TheContinueCountIsOnDiskAsSoonAsTheOfferComes) {
    const TempDir dir("bt-continue");
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    // Opens the store in a folder of its own, so that the test can close and reopen it and see
    // what reached the disk. The folder object is declared first and so outlives the use of the
    // store.
    ASSERT_EQ(store.OpenInFolder(dir.Str()), engine::PreferenceStore::OpenResult::Opened);
    JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
    EnterPack(2, 4);
    Seconds(1.0);
    EndAndOffer(GameState::LOSE);
    // Copied into a string of its own before the store is closed; it is the name under which the
    // level's record is looked up after reopening.
    const std::string key = (*(*DataContainer::Data()->packages)[2]->levels)[4]->key;
    // A kill now keeps only what was saved.
    store.Close();
    ASSERT_EQ(store.OpenInFolder(dir.Str()), engine::PreferenceStore::OpenResult::Opened);
    // The offer has come but has not been answered, and the count is already 1 in the reopened
    // store. A save that waited for the answer would let a player avoid the count by ending the
    // game at the offer.
    EXPECT_NE(store.GetString(key).find("\"continueCount\":1"), std::string::npos) << store.GetString(key);
    store.Close();
}

} // namespace
} // namespace playtest
