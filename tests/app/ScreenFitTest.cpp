// Every screen of the game fits every phone shape: the game started as it starts for a player on a phone of each
// shape (a design screen, a notched phone with bands at the top and the bottom, two 9:20 phones, a 3:4 tablet, and
// two landscape windows, shown pillarboxed in a 3:4 view), then taken through its screens and popups one by one,
// each checked by the layout check when it has come to rest.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board_rules/RiZadezad.h"
#include "board_rules/RiZadezadGameState.h"
#include "board_view/VoUIController.h"
#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"
#include "economy/VoDailyRewardPopupHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/services/AdNetwork.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/DateTime.h"
#include "foundation/ScreenAdaptControl.h"
#include "game_helpers/CommonFunc.h"
#include "play/VoClearPopupHandler.h"
#include "play/VoPlaySceneHandler.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDFloatingMsg.h"
#include "scene_framework/pages/UIDLoading.h"
#include "scene_framework/pages/UIDTopTips.h"
#include "screens/ConfirmPopupHandler.h"
#include "screens/DataSyncPopupHandler.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoPackageSceneHandler.h"
#include "screens/VoSuccessPopupHandler.h"
#include "tests/app/AppFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

using engine::GameObject;
using engine::Variant;
using engine::VariantArray;

// The biggest board: 144 tiles.
constexpr int kBigPack = 9;
constexpr int kBigLevel = 39;

struct Phone {
    const char* name;
    // Of the window: the screen, or the 3:4 view in its middle when it is wider than that.
    int width, height;
    int top, bottom;  // bands outside the safe area, in pixels
    float cameraSize; // of every camera: the design's height kept, or its width on narrower screens
};

const Phone kPhones[] = {
    {"Design", 720, 1280, 0, 0, 6.4f},     {"Notched", 1080, 2340, 90, 60, 7.8f}, {"Tall", 1080, 2400, 0, 0, 8.0f},
    {"TallSharp", 1440, 3200, 0, 0, 8.0f}, {"Tablet", 1536, 2048, 0, 0, 6.4f},
    {"Wide", 1280, 720, 0, 0, 6.4f},       {"WideFullHd", 1920, 1080, 0, 0, 6.4f},
};

// Named in the test's name and in its failures.
void PrintTo(const Phone& phone, std::ostream* os) {
    *os << phone.name << " " << phone.width << "x" << phone.height << " safe area " << phone.top << "," << phone.bottom;
}

class ScreenFitTest : public AppFixture, public ::testing::WithParamInterface<Phone> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (HasFatalFailure())
            return;
        ScreenAdaptControl::Reset();
        ASSERT_TRUE(engine::Screen::SetWindowSize(GetParam().width, GetParam().height));
        ASSERT_TRUE(engine::Screen::SetSafeAreaInsets(GetParam().top, GetParam().bottom));
    }
    void TearDown() override {
        AppFixture::TearDown();
        ScreenAdaptControl::Reset();
    }

    static bool Settled() { return !VoScene::IsPopupShowing() && !VoScene::IsPopupClosing(); }
    static bool SceneShown(const std::string& name) {
        GameObject* scene = VoScene::CurrentScene();
        return scene != nullptr && scene->name() == name && !VoScene::IsPopupOpen() && Settled() &&
               !UIDLoading::isShowing();
    }
    static VoPlaySceneHandler* Play() {
        GameObject* scene = VoScene::FindScene(VoPlaySceneHandler::kSceneName);
        return scene != nullptr ? scene->GetComponent<VoPlaySceneHandler>() : nullptr;
    }
    static bool Running(int pack, int level) {
        VoPlaySceneHandler* play = Play();
        return play != nullptr && play->mahjong != nullptr && play->mahjong->CurrentLevel().PackNumber() == pack &&
               play->mahjong->CurrentLevel().LevelNumber() == level &&
               play->mahjong->State() == RiZadezad::GameState::PLAY && play->controller &&
               !play->controller->isEnterAnimationOn;
    }

    // The object at `path` under `member`; a failure when there is none.
    static GameObject* Child(GameObject* member, const std::string& path) {
        if (member == nullptr) {
            ADD_FAILURE() << "no member for " << path;
            return nullptr;
        }
        engine::Transform* found = member->transform()->Find(path);
        if (found == nullptr) {
            ADD_FAILURE() << member->name() << " has no " << path;
            return nullptr;
        }
        return found->gameObject();
    }
    static std::vector<GameObject*> Children(GameObject* member, std::initializer_list<const char*> paths) {
        std::vector<GameObject*> found;
        for (const char* path : paths)
            if (GameObject* piece = Child(member, path))
                found.push_back(piece);
        return found;
    }
    static GameObject* Page(const char* name) {
        GameObject* root = GameObject::Find("UIRoot");
        engine::Transform* page = root != nullptr ? root->transform()->FindInDescendants(name) : nullptr;
        if (page == nullptr) {
            ADD_FAILURE() << "no page " << name;
            return nullptr;
        }
        return page->gameObject();
    }

    // The layout check, and every camera showing the view this phone shape is given.
    void ExpectFits(const layout_check::ScreenPieces& shown) {
        for (const std::string& fault : layout_check::Check(shown))
            ADD_FAILURE() << fault;
        for (const engine::Camera* camera : engine::Camera::AllCameras()) {
            const engine::Transform* holder = camera->transform()->parent();
            EXPECT_NEAR(camera->orthographicSize(), GetParam().cameraSize, 1e-3f)
                << shown.name << ": the camera " << camera->gameObject()->name() << " of "
                << (holder != nullptr ? holder->gameObject()->name() : std::string("the scene"));
        }
    }

    struct PopupCase {
        const char* popup;
        std::function<Variant()> param;
        // Once its controls have all come up (the clear popup's after its stars); at its show's end by default.
        std::function<bool()> ready = {};
    };
    // Each popup opened over the current scene, checked with the scene's backdrop under its dimmer, and closed.
    void CheckPopups(const std::vector<PopupCase>& popups, const std::string& sceneBackdrop) {
        GameObject* scene = VoScene::CurrentScene();
        for (const PopupCase& c : popups) {
            SCOPED_TRACE(c.popup);
            ASSERT_TRUE(VoScene::ShowPopup(c.popup, c.param()));
            ASSERT_TRUE(WaitUntil([&] {
                GameObject* top = VoScene::CurrentPopup();
                return top != nullptr && top->name() == c.popup && Settled() && (!c.ready || c.ready());
            })) << c.popup
                << " did not open";
            GameObject* popup = VoScene::FindPopup(c.popup);
            layout_check::ScreenPieces shown{c.popup, Children(popup, {"panel"}), Children(popup, {"bg"}), nullptr};
            shown.backdrops.push_back(Child(scene, sceneBackdrop));
            ExpectFits(shown);
            ASSERT_TRUE(VoScene::ClosePopup(c.popup));
            ASSERT_TRUE(WaitUntil([] { return !VoScene::IsPopupOpen() && Settled(); })) << c.popup << " stayed";
        }
    }

    void CheckScene(const std::string& scene, const Variant& param, std::initializer_list<const char*> bars) {
        SCOPED_TRACE(scene);
        VoScene::ChangeTo(scene, param);
        ASSERT_TRUE(WaitUntil([&] { return SceneShown(scene); })) << scene << " did not open";
        GameObject* member = VoScene::CurrentScene();
        ExpectFits({scene, Children(member, bars), Children(member, {"bg"}), nullptr});
    }

    static bool ClearPopupSaved() {
        const auto* clear = VoScene::FindPopup(VoClearPopupHandler::kPopupName)->GetComponent<VoClearPopupHandler>();
        return clear != nullptr && clear->IsSaved();
    }
    // The popups over the running level: pause, restart, settings, booster purchase and the results.
    void CheckPlayPopups(bool daily) {
        VoPlaySceneHandler* play = Play();
        ASSERT_NE(play, nullptr);
        const auto level = [play] { return Variant::Record(&play->mahjong->CurrentLevel()); };
        const auto stuck = [] { return Variant(VariantArray{RiZadezad::GameState::STUCK, 0, false, false}); };
        const auto none = [] { return Variant(); };
        CheckPopups({{"PausePopup", none},
                     {"NewBoardPopup", [] { return Variant(std::string("Restart")); }},
                     {"SettingPopup", none},
                     {"PurchaseItemPopup",
                      [] {
                          return Variant(VariantArray{std::string("bomb"), 60});
                      }},
                     {"ClearPopup",
                      [level, daily] {
                          return Variant(VariantArray{1200, level(), VariantArray{0, 0, 0, 0}, daily});
                      },
                      ClearPopupSaved},
                     {"FailPopup",
                      [level, daily] {
                          return Variant(VariantArray{level(), daily});
                      }},
                     {"FreeItemPopup", none},
                     {"HavingFunPopup", none},
                     {"ContinueAsetPopup", stuck},
                     {"ContinuePopup", stuck}},
                    "PlaySceneBackground");
    }

    void StartLevel(int pack, int level, bool daily = false) {
        VoScene::ChangeTo(VoPlaySceneHandler::kSceneName,
                          daily ? VariantArray{pack, level, true} : VariantArray{pack, level});
        ASSERT_TRUE(WaitUntil([&] { return Running(pack, level) && Settled(); }))
            << "level " << level << " of pack " << pack << " did not start";
        Frames(30);
    }
    // The play screen's own pieces: the HUD and the pause button at the top, the booster row at the bottom.
    static layout_check::ScreenPieces PlayScreen(const std::string& name) {
        GameObject* play = VoScene::FindScene(VoPlaySceneHandler::kSceneName);
        layout_check::ScreenPieces shown{name, Children(play, {"BoardView/hud", "pauseButton"}),
                                         Children(play, {"PlaySceneBackground"}), Child(play, "BoardView")};
        shown.whole.push_back(Child(VoScene::FindOverlay("PlayOverlay"), "items"));
        return shown;
    }
};

TEST_P(ScreenFitTest, EveryScreenAndPopupFits) {
    // The advertisement stand-in held back, so that the loading window stays over the title long enough to show
    // its box.
    engine::AdNetwork::SetHoldStart(true);
    ASSERT_TRUE(GameScenes::Start());

    // The loading window over the title, until the advertisement stand-in is ready.
    ASSERT_TRUE(WaitUntil([] {
        GameObject* scene = VoScene::CurrentScene();
        GameObject* loading = UIDLoading::isShowing() ? Page("UIDLoading") : nullptr;
        engine::Transform* box = loading != nullptr ? loading->transform()->Find("Background") : nullptr;
        return scene != nullptr && scene->name() == "MainScene" && box != nullptr &&
               box->gameObject()->activeInHierarchy();
    })) << "the loading window did not show over the title";
    GameObject* title = VoScene::CurrentScene();
    ExpectFits({"loading window", {Page("UIDLoading")}, Children(title, {"bg"}), nullptr});
    engine::AdNetwork::ReleaseStart();

    ASSERT_TRUE(WaitUntil([] { return SceneShown("MainScene"); })) << "the title did not open";
    ExpectFits(
        {"MainScene", Children(title, {"Logo", "Name", "StartBtn", "SettingBtn"}), Children(title, {"bg"}), nullptr});
    CheckPopups({{"ExitPopup", [] { return Variant(); }}, {"SettingPopup", [] { return Variant(); }}}, "bg");

    // The pack map at the pack with the biggest board, its daily reward and wheel already seen today.
    Data::Package& bigPack = *Data::Items(DataContainer::Data()->packages)[kBigPack];
    bigPack.record().isLocked = false;
    bigPack.SaveContext();
    DataContainer::Data()->gameData->record().lastPlayedPack = kBigPack;
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    const engine::DateTime today = CommonFunc::Today();
    store.SetInt(VoDailyRewardPopupHandler::kRewardYearKey, today.Year());
    store.SetInt(VoDailyRewardPopupHandler::kRewardMonthKey, today.Month());
    store.SetInt(VoDailyRewardPopupHandler::kRewardDayKey, today.Day());
    GameObject* packs = VoScene::FindScene("PackageScene");
    ASSERT_NE(packs, nullptr);
    packs->GetComponent<VoPackageSceneHandler>()->hasPupDailySpin = true;
    VoScene::ChangeTo("PackageScene");
    ASSERT_TRUE(WaitUntil([] { return SceneShown("PackageScene"); })) << "the pack map did not open";
    Frames(30);
    const std::string bigTile = "areaMain/content/Page" + std::to_string(kBigPack) + "/card";
    ExpectFits({"PackageScene",
                Children(packs, {"title", "topBar", "btnBack", "heartAddObj", "dailySpinBtn", "dailyBtn",
                                 "collectionBtn", "characterBtn", "storeBtn", bigTile.c_str()}),
                Children(packs, {"bg"}), nullptr});

    // The level select of that pack, opened by its tile.
    TapObject(Child(packs, bigTile + "/selected"));
    ASSERT_TRUE(WaitUntil([] { return SceneShown("LevelScene"); })) << "the level select did not open";
    GameObject* levels = VoScene::CurrentScene();
    ExpectFits({"LevelScene",
                Children(levels, {"title", "topBar", "backBtn", "dailyBtn", "collectionBtn", "characterBtn",
                                  "achieveBtn", "storeBtn"}),
                Children(levels, {"bg"}), nullptr});

    CheckPopups({{"ReadyPopup",
                  [] {
                      return Variant(VariantArray{kBigPack, kBigLevel});
                  }},
                 {"HeartPopup", [] { return Variant(std::string("Level")); }},
                 {"PackageLockPopup", [] { return Variant(); }},
                 {"UnLockTitlePopup", [] { return Variant(); }},
                 {"PackageClearPopup", [] { return Variant(true); }},
                 {"RatePopup", [] { return Variant(); }},
                 {"UpdatePopup", [] { return Variant(); }},
                 {"LatestVersionPopup", [] { return Variant(); }},
                 {"StoreUpdatePopup", [] { return Variant(); }},
                 {"StorePopup", [] { return Variant(); }},
                 {"FeedbackPopup", [] { return Variant(); }},
                 {"AchievementPopup", [] { return Variant(); }},
                 {"DailyRewardReceivePopup", [] { return Variant(); }},
                 {"GiftPopup",
                  [] {
                      return Variant(VariantArray{"gift", "coin", 100});
                  }},
                 {"DailyRewardPopup", [] { return Variant(); }},
                 {"StarterPackPopup", [] { return Variant(); }},
                 {"WeekendSalePopup", [] { return Variant(); }},
                 {"DailySpinPopup", [] { return Variant(); }},
                 {"DailyGameHelpPopup", [] { return Variant(); }},
                 {"CollectionHelpPopup", [] { return Variant(); }},
                 {"MsgBoxPopup", [] { return Variant::Record(MsgBoxInfo("LEAVE THE GAME ?")); }},
                 {"DataSyncSaveLoadPopup", [] { return Variant(); }},
                 {"DataSyncPopup", [] { return Variant(DataSyncPopupHandler::TYPE::LOAD); }},
                 {"ConfirmPopup", [] { return Variant(ConfirmPopupHandler::TYPE::CONFIRM_LOAD); }},
                 {"SuccessPopup", [] { return Variant(VoSuccessPopupHandler::TYPE::LOAD); }},
                 {"DataSyncConnectPopup", [] { return Variant(); }}},
                "bg");

    // The toasts and the top tip over the level select, while they show.
    UIDFloatingMsg::Show("NETWORK ERROR");
    UIDTopTips::Show("NO CONNECTION");
    Frames(15);
    ExpectFits({"toasts", {Page("UIDFloatingMsg"), Page("UIDTopTips")}, Children(levels, {"bg"}), nullptr});
    Frames(90);

    StartLevel(kBigPack, kBigLevel);
    ExpectFits(PlayScreen("PlayScene 9/39"));
    CheckPlayPopups(false);
    // A daily level: the clear popup's three boxes and the daily buttons.
    StartLevel(2, 4, true);
    CheckPlayPopups(true);

    // A lesson of pack 0: its bubble over the board, its dimmer over the screen.
    StartLevel(0, 0);
    GameObject* lesson = Child(VoScene::CurrentScene(), "Tutorial");
    ASSERT_TRUE(WaitUntil([&] {
        GameObject* bubble = Child(lesson, "popup");
        return bubble != nullptr && bubble->activeInHierarchy();
    })) << "the lesson did not show";
    Frames(30);
    {
        layout_check::ScreenPieces shown = PlayScreen("lesson 0/0");
        shown.whole.push_back(Child(lesson, "popup"));
        shown.backdrops.push_back(Child(lesson, "curtain"));
        ExpectFits(shown);
    }

    // The calendar alone: its help popup is checked with the other popups.
    DataContainer::Data()->gameData->record().isFirstDailyScene = false;
    CheckScene("DailyScene",
               VariantArray{Variant(VoDailySceneHandler::PrevScene::LEVEL), Variant(kBigPack), Variant(0)},
               {"title", "btnBack", "topBar", "startBtn", "prize0", "prize1", "prize2"});
    // The collection rows alone: their help popup is checked with the other popups.
    DataContainer::Data()->gameData->record().isFirstCollectionScene = false;
    CheckScene("CollectionScene", VariantArray{kBigPack, 0}, {"title", "btnBack", "btnHelp"});
    CheckScene("CharacterScene", VariantArray{kBigPack, 0}, {"title", "btnBack"});
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenFitTest, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Phone>& info) { return std::string(info.param.name); });

} // namespace
