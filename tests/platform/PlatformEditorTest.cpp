// The desktop substitute of the bridge: its probe's timing with a scripted ping, the simulated ping over the
// device's state, and its logged answers.
#include "platform/PlatformEditor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/UrlOpener.h"
#include "engine/services/ActivityTool.h"
#include "engine/storage/StoragePaths.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaDebuger.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/TTUIRoot.h"
#include "scene_framework/pages/UIDTopTips.h"
#include "tests/platform/PlatformFixture.h"

namespace {

class PlatformEditorTest : public PlatformPagesFixture {
protected:
    // Replaces the phone's bridge with the editor's. An empty sender leaves the editor with its
    // simulated ping, which follows the device's state.
    PlatformEditor* Install(PlatformEditor::PingSender sender = {}) {
        auto editor = std::make_unique<PlatformEditor>(control, std::move(sender));
        // Taken before the move, which empties the unique_ptr. The controller owns the editor from
        // then on, so the pointer is good only while this editor stays installed.
        PlatformEditor* raw = editor.get();
        control->SetCurrentPlatform(std::move(editor));
        return raw;
    }
    void Register() {
        control->RegisterNetworkChange([this](bool connected) { calls.push_back(connected); });
    }
    // Moves time on by tenths of a second, one frame each.
    static void Tenths(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Advance(0.1);
    }
    bool Logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    std::vector<bool> calls;
};

TEST_F(PlatformEditorTest, TheProbeChecksEveryTenthOfASecondAndGivesUpAfterTwentyOneFurtherChecks) {
    struct Case {
        int doneAtCheck; // 0: never
        int reportAtTenth;
        bool connected;
    };
    // The first check happens at tenth 0, so check n falls on tenth n - 1: success at check 2 is
    // reported at 1 and at check 22 at 21. If check 22 fails as well, the offline report follows
    // one tenth later, at 22.
    for (const Case c : {Case{1, 0, true}, Case{2, 1, true}, Case{22, 21, true}, Case{0, 22, false}}) {
        calls.clear();
        // Closes any tip from an earlier case, so the last check speaks for this case alone.
        TTUIPage::CloseAllPage();
        std::vector<std::string> addresses;
        PlatformEditor* editor = Install([&addresses, c](const std::string& address) -> PlatformEditor::Ping {
            addresses.push_back(address);
            // The counter belongs to the ping itself, so each ping sent starts from zero. It is
            // raised before the comparison, and so a doneAtCheck of 0 can never match.
            return [checks = 0, c]() mutable { return ++checks == c.doneAtCheck; };
        });
        Register();
        // A ping done at its first check reports inside the registration, before any time passes,
        // which the phone's bridge never does.
        int reportedAt = calls.empty() ? -1 : 0;
        // Stops at the first report. Going on for another second would start a new probe and add a
        // second address to the list checked below.
        for (int tenth = 1; tenth <= 30 && reportedAt < 0; ++tenth) {
            Tenths(1);
            if (!calls.empty())
                reportedAt = tenth;
        }
        EXPECT_EQ(reportedAt, c.reportAtTenth) << "done at check " << c.doneAtCheck;
        EXPECT_EQ(calls, std::vector<bool>{c.connected}) << "done at check " << c.doneAtCheck;
        EXPECT_EQ(control->IsNetConnect(), c.connected);
        EXPECT_EQ(editor->checksMade(), c.connected ? c.doneAtCheck : 22);
        EXPECT_EQ(addresses, std::vector<std::string>{AppConfig::PingIpAddress()});
        EXPECT_EQ(TTUIPage::IsShowing<UIDTopTips>(), !c.connected) << "the top tip only when offline";
    }
}

TEST_F(PlatformEditorTest, TheSimulatedPingFollowsTheDeviceAndTheProbeRunsAgainASecondAfterEachReport) {
    engine::DeviceBridge::SetConnected(false);
    PlatformEditor* editor = Install();
    Register();
    // Offline, the ping never finishes, so all 22 checks are used up, the last at tenth 21. The
    // report comes with the tenth after that.
    Tenths(21);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(control->IsNetConnect()) << "false until the first report";
    Tenths(1);
    EXPECT_EQ(calls, std::vector<bool>{false}) << "the editor answers the callback also when offline";
    EXPECT_EQ(editor->pingsSent(), 1);
    EXPECT_TRUE(TTUIPage::IsShowing<UIDTopTips>());

    engine::DeviceBridge::SetConnected(true);
    // Nine tenths fall just short of the one-second pause, and the tenth one completes it and
    // sends the next ping.
    Tenths(9);
    EXPECT_EQ(editor->pingsSent(), 1);
    Tenths(1);
    EXPECT_EQ(editor->pingsSent(), 2) << "a second after the report";
    EXPECT_FALSE(control->IsNetConnect()) << "a ping needs a round trip";
    // The simulated ping is not done at the check made when it is sent, but at the next one, a
    // tenth later.
    Tenths(1);
    EXPECT_TRUE(control->IsNetConnect());
    EXPECT_TRUE(editor->isNetConnect);
    EXPECT_EQ(calls.size(), 1u) << "the callback was dropped";
    // Again ten tenths after a report, so a connected result leads to the next probe just as an
    // offline one does.
    Tenths(10);
    EXPECT_EQ(editor->pingsSent(), 3);
    EXPECT_TRUE(engine::ActivityTool::Calls().empty()) << "the editor makes no Java call";

    // Releasing the listener stops the probing.
    engine::Destroy(control->gameObject());
    Tenths(30);
    EXPECT_TRUE(Logged("Editor释放网络监听"));
}

TEST_F(PlatformEditorTest, TheOtherRequestsAreAnsweredInTheLog) {
    Install();
    control->ShowToast("hello", false, false);
    control->ShowAlertDialog("t", "m", "yes", "no");
    control->ShowNetworkSetting();
    control->StartStoreByIdentifier("https://a.example.com", "https://b.example.com");
    EXPECT_EQ(control->GetDeviceUniqueID(), "test");
    // The editor answers each request with a line that must match exactly. The store request
    // writes both links into a single line, where the phone's bridge would choose one and open it.
    for (const char* line : {"hello", "PlatformEditor IShowAlertDialog", "打开网络设置",
                             "Editor ToolZGUIFrameAni: linkAndroidhttps://a.example.com linkIOShttps://b.example.com"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_TRUE(engine::UrlOpener::recorded().empty()) << "the editor opens no link";
    EXPECT_EQ(PlatformControl::CurrentPlatformType(), PlatformType::ANDROID) << "the type stays the phone's";
}

} // namespace
