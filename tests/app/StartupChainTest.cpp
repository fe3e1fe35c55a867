// The start-up chain through the real engine, frame by frame: the first scene, "Load" with its bar, "Play".
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "data/Wallet.h"
#include "data/ZodudAvudContext.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ProgressBar.h"
#include "platform/FirebaseControl.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDLoading.h"
#include "tests/app/AppFixture.h"

namespace {

using StartupChainTest = AppFixture;

struct FrameView {
    std::string text; // "" once "Load" is gone
    float bar = -1.0f;
    bool playLoaded = false;
    bool loadLoaded = false;
};

FrameView Look() {
    FrameView v;
    if (engine::GameObject* label = engine::GameObject::Find("ProgressText"))
        v.text = label->GetComponent<engine::TextMesh>()->text();
    if (engine::GameObject* bar = engine::GameObject::Find("ProgressBar"))
        v.bar = bar->GetComponent<engine::ProgressBar>()->value();
    v.playLoaded = engine::SceneManager::GetSceneByName("Play") != nullptr;
    v.loadLoaded = engine::SceneManager::GetSceneByName("Load") != nullptr;
    return v;
}

TEST_F(StartupChainTest, TheBarCountsOnePercentAFrameToAHundredBeforePlayActivates) {
    ASSERT_TRUE(GameScenes::Start());
    std::vector<FrameView> frames;
    std::vector<int> rates; // the frame rate asked for in each frame
    for (int i = 0; i < 130; ++i) {
        engine::Engine::Step(1);
        frames.push_back(Look());
        rates.push_back(engine::Time::targetFrameRate());
    }
    // The texts shown, in order: every percentage from 1 to 100 exactly once, one step per frame.
    std::vector<std::string> shown;
    int firstShown = -1;
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
        const std::string& t = frames[static_cast<std::size_t>(i)].text;
        if (t.empty() || t == "0%" || (!shown.empty() && shown.back() == t))
            continue;
        if (firstShown < 0)
            firstShown = i;
        shown.push_back(t);
    }
    std::vector<std::string> expected;
    for (int p = 1; p <= 100; ++p)
        expected.push_back(std::to_string(p) + "%");
    EXPECT_EQ(shown, expected);
    ASSERT_GE(firstShown, 0);
    for (int p = 1; p <= 100; ++p) {
        const FrameView& f = frames[static_cast<std::size_t>(firstShown + p - 1)];
        EXPECT_EQ(f.text, std::to_string(p) + "%") << "one step per frame";
        EXPECT_FLOAT_EQ(f.bar, static_cast<float>(p) / 100.0f);
        if (p < 100) {
            EXPECT_FALSE(f.playLoaded) << "Play activated at " << p << "%";
            EXPECT_EQ(rates[static_cast<std::size_t>(firstShown + p - 1)], 60) << "the bar's frames at " << p << "%";
        }
    }
    // Then "Play" is loaded, "Load" gone, and the first scene with its start-up component stays.
    const FrameView& last = frames.back();
    EXPECT_TRUE(last.playLoaded);
    EXPECT_FALSE(last.loadLoaded);
    EXPECT_EQ(rates.back(), 30) << "the game's own frame rate after the bar";
    EXPECT_NE(engine::GameObject::Find("AppMain"), nullptr);
    for (const char* root : {"GameScene", "PopupWnd", "UIOverlay", "Director"})
        EXPECT_NE(engine::GameObject::Find(root), nullptr) << root;
}

// The screen of "Play" that an object belongs to ("" for none): the child of the screens' root above it.
std::string ScreenOf(const engine::DrawItem& item) {
    const engine::Renderer* renderer = item.renderer.Get();
    const engine::Transform* at = renderer != nullptr ? renderer->transform() : nullptr;
    for (; at != nullptr && at->parent() != nullptr; at = at->parent())
        if (at->parent()->gameObject()->name() == VoScene::kGameSceneRoot)
            return at->gameObject()->name();
    return {};
}

// Every picture the start presents is the loading bar or the title once it is entered: never a screen of "Play"
// before the director has shown the one it starts on, and no loading box over the title while the advertisements
// start (they are ready within a few frames).
TEST_F(StartupChainTest, EveryPictureOfTheStartIsTheBarOrTheTitle) {
    engine::Graphics::SetBackend(nullptr);
    engine::Graphics::EnsureRenderHook();
    ASSERT_TRUE(GameScenes::Start());
    int presented = engine::Graphics::framesPresented();
    int titleFrames = 0;
    for (int frame = 0; frame < 160; ++frame) {
        engine::Engine::Step(1);
        if (engine::Graphics::framesPresented() == presented)
            continue;
        presented = engine::Graphics::framesPresented();
        for (const engine::CameraDraw& camera : engine::Graphics::lastDrawList().cameras) {
            for (const engine::DrawItem& item : camera.items) {
                const std::string screen = ScreenOf(item);
                if (!screen.empty() && screen != "MainScene")
                    ADD_FAILURE() << "frame " << frame << " draws " << item.objectName << " of " << screen;
                if (item.objectName == "_txtDesc" && UIDLoading::isShowing())
                    ADD_FAILURE() << "frame " << frame << " draws the loading window's box";
            }
        }
        if (VoScene::HasEnteredFirstScene())
            ++titleFrames;
    }
    EXPECT_GT(titleFrames, 0) << "the title was never drawn";
    EXPECT_FALSE(UIDLoading::isShowing());
    EXPECT_EQ(VoScene::CurrentScene()->name(), "MainScene");
}

TEST_F(StartupChainTest, TheAdvertisementServiceStartsOnceTheDeviceIsOnline) {
    engine::DeviceBridge::SetConnected(false);
    ASSERT_TRUE(GameScenes::Start());
    engine::Engine::Step(150);
    ASSERT_TRUE(engine::SceneManager::GetSceneByName("Play") != nullptr);
    EXPECT_FALSE(GoogleMobAds::VAZizAdControl::Instance()->HasInit());
    EXPECT_FALSE(PlatformControl::Instance()->IsNetConnect());
    EXPECT_EQ(engine::AdNetwork::initializeCalls(), 0);
    EXPECT_TRUE(UIDLoading::isShowing()) << "the director's loading window waits for the advertisements";
    EXPECT_TRUE(AppMain::IsMaskShown());

    engine::DeviceBridge::SetConnected(true);
    engine::Engine::Step(1);
    EXPECT_TRUE(PlatformControl::Instance()->IsNetConnect());
    EXPECT_EQ(engine::AdNetwork::initializeCalls(), 1);
    EXPECT_FALSE(GoogleMobAds::VAZizAdControl::Instance()->HasInit()) << "the ready report comes a frame later";
    engine::Engine::Step(1);
    EXPECT_TRUE(GoogleMobAds::VAZizAdControl::Instance()->HasInit());
    EXPECT_TRUE(FirebaseControl::Instance()->IsInitAnalytics()) << "the shipped switches start analytics first";
    EXPECT_FALSE(UIDLoading::isShowing()) << "MOB_AD_INIT closes the loading window";
    EXPECT_FALSE(AppMain::IsMaskShown());
}

// The start-up opens the store in the data folder before any scene, and refuses to start the game without it.
TEST_F(StartupChainTest, TheGameStartsOnlyOverTheStoreOpenedInItsDataFolder) {
    EXPECT_TRUE(engine::PreferenceStore::Instance().IsDurable());
    EXPECT_EQ(engine::PreferenceStore::Instance().Path(), (dataDir / "prefs.db").string());
    EXPECT_EQ(engine::StoragePaths::DataRoot(), dataDir.string());
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "device_id")) << "the device id is kept at once";

    engine::PreferenceStore::ResetInstance();
    EXPECT_FALSE(GameScenes::Start());
    EXPECT_TRUE(Logged("GameScenes::Start: the data folder is not open, so the game could keep nothing; "
                       "OpenDataFolder comes first"));
    EXPECT_EQ(engine::GameObject::Find("AppMain"), nullptr) << "nothing is built";
}

// The data folder's log file is open before the store mends anything it finds there, so each warning of a mending
// is in the file the moment it is told: a start ended right after it still leaves it there.
TEST_F(StartupChainTest, TheStoresWarningsAtItsOpeningAreInTheLogFileAsTheyAreTold) {
    const std::filesystem::path folder = dataDir / "damaged";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.db", std::ios::binary) << std::string(8192, 'Z');
    const std::string warning = "The preference store " + (folder / "prefs.db").string() +
                                " is damaged; moved it aside to " + (folder / "prefs.db.corrupt").string() +
                                " and starting with empty preferences";
    std::string fileWhenTold = "none";
    const int token = engine::Log::Subscribe([&](engine::LogLevel, std::string_view text) {
        if (text == warning)
            fileWhenTold = engine::LogFile::Path().string();
    });
    StartUpSteps(folder);
    engine::Log::Unsubscribe(token);
    EXPECT_EQ(fileWhenTold, (folder / "bramble-tide.log").string());
    std::ifstream file(folder / "bramble-tide.log");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("warning: " + warning + "\n"), std::string::npos) << text;
}

// The wallet lives on the object kept for the run, and its host writes it back at the application pause and the
// quit: a damaged entry put in the store behind its back is replaced, and the file read anew holds the wallet.
TEST_F(StartupChainTest, TheWalletsHostKeepsTheWalletAcrossThePauseAndTheQuit) {
    ASSERT_TRUE(GameScenes::Start());
    engine::Engine::Step(5);
    engine::GameObject* context = engine::GameObject::Find("ZodudAvudContext");
    ASSERT_NE(context, nullptr);
    auto* host = context->GetComponent<ZodudAvudContext>();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Kelpwise::Wallet::IsValid());
    Kelpwise::Wallet::Gain("coin", 7, "test");
    const std::string wallet = engine::PreferenceStore::Instance().GetString("wallet_info");
    const auto readBack = [this] {
        engine::PreferenceStore::Instance().Close();
        engine::PreferenceStore store;
        EXPECT_EQ(store.OpenInFolder(dataDir.string()), engine::PreferenceStore::OpenResult::Opened);
        const std::string text = store.GetString("wallet_info");
        store.Close();
        EXPECT_EQ(engine::PreferenceStore::Instance().OpenInFolder(dataDir.string()),
                  engine::PreferenceStore::OpenResult::Opened);
        return text;
    };
    for (const bool quit : {false, true}) {
        engine::PreferenceStore::Instance().SetString("wallet_info", "[damaged");
        ASSERT_TRUE(engine::PreferenceStore::Instance().Save());
        if (quit) {
            engine::Application::Quit();
        } else {
            engine::Application::SetPaused(true);
            engine::Application::SetPaused(false);
        }
        EXPECT_EQ(readBack(), wallet) << (quit ? "quit" : "pause");
    }
}

} // namespace
