// The start-up component on its own: switches, the mask, the log file, the data-folder wipe, the time text.
#include <fstream>
#include <sstream>
#include <string>

#include "app/FirstSceneLayout.h"
#include "app/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/text/WallClock.h"
#include "tests/app/AppFixture.h"

namespace {

// Runs the first scene's start-up component on top of the fixture's start-up steps and checks what
// it leaves behind in static state and on disk. Tests that need the component call Wake, which
// installs the services and builds the scene with a callback adjusting the switches; the folder
// and time tests call AppMain's static functions without it. Results are read back from the
// configuration classes, the collected log lines, the tap router and the data folder.
class AppMainTest : public AppFixture {
protected:
    // The first scene with the shipped switches, changed by `configure`; the chain itself is not registered.
    void Wake(void (*configure)(AppMain&)) {
        // ResetAll clears the service statics and StartUpSteps does not install them, so this
        // comes before the scene is built.
        GameScenes::InstallServices();
        BuildFirstScene(configure);
    }
    // Binary mode keeps the \r\n line ends for exact comparison; a file that cannot be opened
    // reads as an empty string.
    std::string ReadLog() const {
        std::ifstream in(dataDir / "log.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(AppMainTest, WakingCopiesTheSwitches) {
    Wake([](AppMain& a) {
        a.dataVersion = "v-test";
        a.gameVersion = 7;
        a.appGameDevModel = AppGameDevModel::DEBUG;
        a.adsType = AdsType::CLOSE;
        a.enableTestDevices = true;
        a.enableFireBase = true;
        a.enaleTikTok = true;
        a.enableGameLink = true;
        a.enaleVideoMode = true;
        a.enableShowLog = false;
    });
    EXPECT_EQ(AppMain::DataVersion(), "v-test");
    EXPECT_EQ(AppConfig::GameVersion(), 7);
    EXPECT_TRUE(AppConfig::IsDebug());
    EXPECT_EQ(VAZizAdConfig::AdsType(), AdsType::CLOSE);
    EXPECT_TRUE(VAZizAdConfig::IsEnableTestDevices());
    EXPECT_TRUE(FirebaseConfig::IsEnableFireBase());
    EXPECT_TRUE(AppConfig::IsOpenTikTok());
    EXPECT_TRUE(AppConfig::IsOpenGameLink());
    EXPECT_TRUE(AppConfig::IsVideoMode());
    EXPECT_FALSE(ZendaDebuger::Debuger::m_EnableLog);
    // The version line reaches log subscribers even though enableShowLog is off in this wake.
    EXPECT_TRUE(Logged("TavenorNor：日期版本号: v-test"));
}

TEST_F(AppMainTest, DebugExactlyForTheDebugModel) {
    Wake([](AppMain& a) { a.appGameDevModel = AppGameDevModel::RELEASE; });
    EXPECT_FALSE(AppConfig::IsDebug());
}

TEST_F(AppMainTest, TheMaskDrivesTheGlobalInputMask) {
    // A null callback leaves the shipped switches as they are.
    Wake(nullptr);
    engine::GameObject* mask = AppMain::boxMaskObj();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->name(), "BoxMask");
    EXPECT_FALSE(engine::TapRouter::inputMasked());
    AppMain::ShowMaskBox();
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_TRUE(engine::TapRouter::inputMasked());
    AppMain::CloseMaskBox();
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_FALSE(engine::TapRouter::inputMasked());
}

TEST_F(AppMainTest, TheLogFileIsWrittenOnlyWithBothSwitches) {
    struct Case {
        bool show, write, file;
    };
    for (const Case& c :
         {Case{false, false, false}, Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        // Each round needs a fresh start, because the switches and the log end up in statics that
        // would carry over from the round before.
        ResetAll();
        SetUp();
        {
            // All rounds share one data folder; opening without append truncates, so each starts
            // from exactly this one old line.
            std::ofstream old(dataDir / "log.txt", std::ios::binary);
            old << "last run\r\n";
        }
        // Wake takes a plain function pointer, so its lambda cannot capture; a static local can be
        // used without capturing.
        static Case current;
        current = c;
        Wake([](AppMain& a) {
            a.enableShowLog = current.show;
            a.enableWriteLog = current.write;
            a.dataVersion = "d1";
        });
        engine::Log::Info("first line");
        engine::Log::Warning("second line");
        const std::string text = ReadLog();
        if (c.file) {
            EXPECT_EQ(AppMain::logFilePath(), (dataDir / "log.txt").string());
            // The old line is gone, so the file is replaced rather than appended to. It is read
            // while the engine still runs, so lines must reach the disk without waiting for
            // shutdown.
            EXPECT_EQ(text, "TavenorNor：日期版本号: d1\r\nfirst line\r\nsecond line\r\n");
        } else {
            EXPECT_EQ(text, "last run\r\n") << c.show << c.write << ": the file is not touched";
        }
        engine::Engine::Shutdown();
    }
}

TEST_F(AppMainTest, ClearingTheDataFolderStaysInsideItAndFollowsNoLink) {
    // A sibling inside the test's own folder, data_outside next to data.
    const std::filesystem::path outside = dataDir.parent_path() / (dataDir.filename().string() + "_outside");
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "keep";
    std::filesystem::create_directories(dataDir / "skeinData" / "deep");
    std::ofstream(dataDir / "skeinData" / "deep" / "a.bin") << "a";
    std::ofstream(dataDir / "prefs.db") << "p";
    // One link to a folder and one to a file: the wipe must remove both links and leave their
    // targets.
    std::filesystem::create_directory_symlink(outside, dataDir / "linked");
    std::filesystem::create_symlink(outside / "keep.txt", dataDir / "file_link");

    AppMain::ClearPersistentDataPath();

    EXPECT_TRUE(std::filesystem::is_directory(dataDir)) << "the folder itself stays";
    EXPECT_TRUE(std::filesystem::is_empty(dataDir));
    EXPECT_TRUE(std::filesystem::exists(outside / "keep.txt")) << "nothing behind a link is deleted";
    std::filesystem::remove_all(outside);
}

TEST_F(AppMainTest, TimeTextIsRoundedMillisecondsSinceTheEpoch) {
    clock.Set(engine::DateTime(1970, 1, 1, 0, 0, 1, 0, engine::DateTimeKind::Utc));
    EXPECT_EQ(AppMain::GetTimeTotalMilliseconds(), "1000");
    // A tick is 100 ns, so 12,345,678 ticks divided by 10,000 leave a fraction above one half;
    // cutting it off would give 1234.
    clock.Set(engine::DateTime(engine::DateTime::kUnixEpochTicks + 12'345'678, engine::DateTimeKind::Utc));
    EXPECT_EQ(AppMain::GetTimeTotalMilliseconds(), "1235"); // 1234.5678 ms
}

} // namespace
