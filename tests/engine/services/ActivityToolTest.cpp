#include "engine/services/ActivityTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/services/DeviceBridge.h"
#include "engine/storage/ConfinedFiles.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

namespace {

using engine::ActivityTool;
using engine::Variant;

// The object named in "init": notes every native message it hears, with the frame it came in.
class Receiver : public engine::Behaviour {
public:
    // Ties the message names to handlers. The names must match the strings the tool sends, and
    // OnDialogYes is the event name a test passes to the dialog itself.
    Receiver() {
        AnswerMessage("ReceiveNetworkChange", &Receiver::OnNetwork);
        AnswerMessage("OnDialogYes", &Receiver::OnYes);
    }
    // Writes the text and the frame, so "1@3" means connected, heard in frame 3. The frame number
    // is what lets the tests prove that a report was held back.
    void OnNetwork(const Variant& text) {
        heard.push_back(text.ToString() + "@" + std::to_string(engine::Time::frameCount()));
    }
    void OnYes(const Variant& text) { heard.push_back("yes:" + text.ToString()); }
    std::vector<std::string> heard;
};

class ActivityToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        // The callback holds the fixture's address, and TearDown resets the log while the fixture
        // is still alive. Lines of every level are kept, but just the Error ones are counted.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            lines.emplace_back(text);
            if (level == engine::LogLevel::Error)
                ++errors;
        });
        // The object's name is the one the tests pass to "init"; with another name the messages
        // would not find this receiver.
        receiver = engine::GameObject::Create("SingletonZenda")->AddComponent<Receiver>();
    }
    void TearDown() override { ResetAll(); }
    // Runs before and after a test, so connection state, recorded calls or a presenter from one
    // test cannot reach the next.
    static void ResetAll() {
        engine::Engine::Reset();
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
        engine::StoragePaths::Reset();
        ActivityTool::Reset();
        engine::DeviceBridge::Reset();
    }
    Receiver* receiver = nullptr;
    std::vector<std::string> lines;
    int errors = 0;
    // Gives the unique id test a data folder of its own, so the id stored there is not shared with
    // other runs.
    TempDir folder{"bt-activity-tool"};
};

TEST_F(ActivityToolTest, TheNetworkIsReportedToTheInitObjectOnALaterFrameAndOnEachChange) {
    ASSERT_TRUE(ActivityTool::CallStatic("init", {"SingletonZenda"}));
    // Two frames pass first, so the report of the next step carries frame number 3.
    engine::Engine::Step(2);
    ASSERT_TRUE(ActivityTool::CallStatic("registerNetworkChange"));
    EXPECT_TRUE(receiver->heard.empty()) << "never inside the registration";
    engine::Engine::Step(1);
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"1@3"});

    engine::DeviceBridge::SetConnected(false);
    engine::DeviceBridge::SetConnected(false); // no change, no report
    // The change is reported in the first of these two frames, frame 4, and frame 5 adds nothing.
    // The reconnection is then heard in frame 6.
    engine::Engine::Step(2);
    engine::DeviceBridge::SetConnected(true);
    engine::Engine::Step(1);
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"1@3", "0@4", "1@6"}));

    ASSERT_TRUE(ActivityTool::CallStatic("unregisterNetworkChange"));
    engine::DeviceBridge::SetConnected(false);
    engine::Engine::Step(2);
    // Still the three reports from before: a change after unregistering is not sent.
    EXPECT_EQ(receiver->heard.size(), 3u);
    EXPECT_EQ(ActivityTool::CallNames(),
              (std::vector<std::string>{"init", "registerNetworkChange", "unregisterNetworkChange"}));
    EXPECT_EQ(ActivityTool::Calls().front().args, std::vector<Variant>{Variant("SingletonZenda")});
    EXPECT_EQ(errors, 0);
}

TEST_F(ActivityToolTest, ARegistrationFromATapWaitsForTheNextFrame) {
    // The queue drains right after the input phase; a registration made by a tap must not be answered in its frame.
    ActivityTool::CallStatic("init", {"SingletonZenda"});
    // Set before the registration, so the first report must carry the current state, 0, and not a
    // default of connected.
    engine::DeviceBridge::SetConnected(false);
    bool registered = false;
    // The hook stands in for a tap handler: it registers during the input phase of frame 2. The
    // report then has to wait for frame 3, which gives "0@3".
    engine::Engine::AddHook(engine::FramePhase::Input, [&registered] {
        if (!registered && engine::Time::frameCount() == 2) {
            registered = true;
            ActivityTool::CallStatic("registerNetworkChange");
        }
    });
    engine::Engine::Step(2);
    EXPECT_TRUE(registered);
    EXPECT_TRUE(receiver->heard.empty());
    engine::Engine::Step(1);
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"0@3"});
}

TEST_F(ActivityToolTest, ReportsWithoutAnInitObjectAreDroppedWithAWarning) {
    ActivityTool::CallStatic("registerNetworkChange");
    // The missing receiver is noticed when the queued report is delivered, so a frame has to run
    // before the log line is there.
    engine::Engine::Step(1);
    EXPECT_TRUE(receiver->heard.empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "ActivityTool: no object \"\" receives ReceiveNetworkChange");
}

TEST_F(ActivityToolTest, UnknownMethodsAndWrongArgumentsAreRefusedAndStillRecorded) {
    // Covers a wrong name (the method is getUniqueID, with a capital D), too few arguments, wrong
    // types and one argument too many. Names and types are matched exactly; the text "yes" does
    // not pass for a bool.
    const std::vector<std::pair<std::string, std::vector<Variant>>> refused = {
        {"getUniqueId", {}},
        {"init", {}},
        {"init", {Variant(3)}},
        {"showToastOnZenda", {Variant("hi"), Variant(true)}},
        {"showToastOnZenda", {Variant("hi"), Variant("yes"), Variant(false)}},
        {"showAlertDialogOnZenda", {Variant("t"), Variant("m"), Variant("p")}},
        {"registerNetworkChange", {Variant(true)}},
        {"initTikTok", {Variant("pkg"), Variant("123"), Variant(1)}},
    };
    for (const auto& [method, args] : refused)
        EXPECT_FALSE(ActivityTool::CallStatic(method, args)) << method;
    EXPECT_EQ(ActivityTool::CallStaticString("init", {Variant("x")}), "") << "init answers nothing";
    EXPECT_FALSE(ActivityTool::CallStatic("getUniqueID")) << "its answer must be taken";
    // Eight refused calls plus the two below the loop make ten errors and ten recorded calls, so a
    // refusal is logged once and still recorded.
    EXPECT_EQ(errors, static_cast<int>(refused.size()) + 2);
    EXPECT_EQ(ActivityTool::Calls().size(), refused.size() + 2);
    // The init calls above were refused, including the one made through CallStaticString, so none
    // of them may have set the target.
    EXPECT_EQ(ActivityTool::MessageTarget(), "");
    EXPECT_FALSE(engine::DeviceBridge::IsRegistered());
}

TEST_F(ActivityToolTest, TheUniqueIdIsTheStableDeviceIdOfTheDataFolderAndIsNeverLogged) {
    // Must come before the first getUniqueID, as the id is kept in the data folder.
    engine::StoragePaths::SetDataRoot(folder.Str());

    const std::string id = ActivityTool::CallStaticString("getUniqueID");
    EXPECT_TRUE(engine::DeviceId::IsWellFormed(id)) << id;
    EXPECT_EQ(ActivityTool::CallStaticString("getUniqueID"), id);
    // Reading the id through DeviceId from the same folder must give the same value, so the tool
    // may not make up an id of its own.
    EXPECT_EQ(engine::DeviceId::LoadOrCreate(engine::ConfinedFiles(folder.Path())), id) << "the record store's id";
    // Looks through the lines of all levels that the fixture collected, not just the errors.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(id), std::string::npos) << line;
    for (const ActivityTool::Call& call : ActivityTool::Calls()) {
        EXPECT_EQ(call.method, "getUniqueID");
        EXPECT_TRUE(call.args.empty()) << "the answer is not recorded";
    }
}

TEST_F(ActivityToolTest, ToastsAndDialogsGoToThePresenterAndADialogAnswersByItsEventName) {
    std::vector<std::string> shown;
    std::function<void()> yes;
    std::function<void()> no;
    ActivityTool::Presenter presenter;
    // These lambdas refer to locals of this test, so they must not be called once its body has
    // returned.
    presenter.showToast = [&](const std::string& msg, bool isLong, bool isCenter) {
        shown.push_back(msg + (isLong ? " long" : " short") + (isCenter ? " centre" : ""));
    };
    presenter.showAlertDialog = [&](const std::string& title, const std::string& message, std::function<void()> p,
                                    std::function<void()> n) {
        shown.push_back(title + "|" + message);
        // The dialog's two answers are kept and called later, as a player's press would do.
        yes = std::move(p);
        no = std::move(n);
    };
    ActivityTool::CallStatic("init", {"SingletonZenda"});
    // Without a presenter a toast is only logged.
    ActivityTool::CallStatic("showToastOnZenda", {"early", false, false});
    EXPECT_EQ(lines.back(), "ActivityTool toast: early");
    ActivityTool::SetPresenter(presenter);
    ActivityTool::CallStatic("showToastOnZenda", {"hello", true, true});
    ActivityTool::CallStatic("showAlertDialogOnZenda", {"Title", "Body", "OnDialogYes", ""});
    EXPECT_EQ(shown, (std::vector<std::string>{"hello long centre", "Title|Body"}));
    ASSERT_TRUE(yes && no);
    no(); // no event name: nothing is sent
    yes();
    // The event name serves both as the message to send and as its text. No step is needed: the
    // answer is sent inside yes().
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"yes:OnDialogYes"});
    // Index 2 is the second toast, after init and the early toast; the toast made without a
    // presenter is recorded as well.
    EXPECT_EQ(ActivityTool::Calls()[2].args, (std::vector<Variant>{Variant("hello"), Variant(true), Variant(true)}));
    EXPECT_EQ(errors, 0);
}

} // namespace
