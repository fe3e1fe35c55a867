// The phone's side of the bridge over the stand-in Java helper: the calls it makes, in order and with their
// arguments, the start of the platform services on the first connection, the device id, the toasts and dialogs
// drawn by the game and the store links.
#include "platform/PlatformAndroid.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/UrlOpener.h"
#include "engine/services/ActivityTool.h"
#include "engine/storage/ConfinedFiles.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoragePaths.h"
#include "engine/ui/Text.h"
#include "foundation/AppConfig.h"
#include "platform/PlatformServicesAdapter.h"
#include "scene_framework/MsgBoxPopupLayout.h"
#include "scene_framework/VoMsgBoxPopupHandler.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/TTUIRoot.h"
#include "scene_framework/pages/UIDFloatingMsg.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::ActivityTool;
using engine::Variant;

// Adds the services adapter, a trace of callbacks and a temporary data folder to the pages
// fixture. The Java helper records its calls in one list, which the tests compare as a whole to
// pin their order.
class PlatformAndroidTest : public PlatformPagesFixture {
protected:
    // The director's registration: the first connection starts analytics and then the advertisements.
    void RegisterLikeTheDirector() {
        control->RegisterNetworkChange([this](bool connected) {
            // Notes the last Java call made before the callback ran, which reveals the order
            // between the two. back() needs a non-empty list; the registration itself has already
            // added its calls by then.
            trace.push_back("callback " + std::to_string(connected) + " after " + ActivityTool::CallNames().back());
            adapter.FirebaseInit();
            adapter.AdInit();
        });
    }
    // A change of the device's state reaches the bridge on a later frame, hence the step after it.
    void Report(const char* text) {
        engine::DeviceBridge::SetConnected(std::string(text) == "1");
        engine::Engine::Step(1);
    }

    PlatformServicesAdapter adapter;
    std::vector<std::string> trace;
    TempDir folder{"bt-platform-android"};
};

TEST_F(PlatformAndroidTest, OfflineReportsShowToastsAndTheFirstConnectionStartsTheServicesOnce) {
    AppConfig::SetIsOpenTikTok(true);
    AppConfig::SetIsDebug(true);
    FirebaseConfig::SetIsEnableFireBase(true);
    // Must come before the registration, which queues a report of the state the device has at that
    // time. Here the first frame therefore delivers "0".
    engine::DeviceBridge::SetConnected(false);
    RegisterLikeTheDirector();
    // The helper is initialised by the first request that needs it, and before that request's own
    // call.
    EXPECT_EQ(ActivityTool::CallNames(), (std::vector<std::string>{"init", "registerNetworkChange"}));
    EXPECT_EQ(ActivityTool::Calls().front().args, std::vector<Variant>{Variant("SingletonZenda")});
    EXPECT_FALSE(control->IsNetConnect());

    engine::Engine::Step(1); // "0"
    // The two changes are queued as two reports, not merged into the last state. With only the
    // final "0" delivered, the services would not start in this frame.
    engine::DeviceBridge::SetConnected(true);
    engine::DeviceBridge::SetConnected(false);
    engine::Engine::Step(1); // "1" then "0" in one frame: the first one starts the services
    EXPECT_EQ(trace, std::vector<std::string>{"callback 1 after initTikTok"});
    EXPECT_FALSE(control->IsNetConnect());
    // Two offline reports have arrived, one in each frame, and each shows its own toast. The "1"
    // between them shows none.
    EXPECT_EQ(FloatingTexts(), (std::vector<std::string>{"NETWORK ERROR", "NETWORK ERROR"}));
    const std::vector<Variant> attribution = {Variant(PlatformAndroid::kPackageIdentifier),
                                              Variant(PlatformAndroid::kAttributionAppId), Variant(true)};
    EXPECT_EQ(ActivityTool::Calls().back(), (ActivityTool::Call{"initTikTok", attribution}));
    EXPECT_EQ(std::string(PlatformAndroid::kAttributionAppId).size(), 19u);
    // Advertisements start within the callback, while analytics is ready only a frame later, as
    // checked below.
    EXPECT_EQ(engine::AdNetwork::initializeCalls(), 1);

    Report("1"); // later reports only update the state
    EXPECT_TRUE(FirebaseControl::Instance()->IsInitAnalytics()) << "its dependency answer came with this frame";
    EXPECT_TRUE(control->IsNetConnect());
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(engine::AdNetwork::initializeCalls(), 1);
    EXPECT_EQ(ActivityTool::CallNames(), (std::vector<std::string>{"init", "registerNetworkChange", "initTikTok"}));
}

TEST_F(PlatformAndroidTest, AnOnlineStartWithoutTheAttributionSwitchMakesNoAttributionCall) {
    RegisterLikeTheDirector();
    EXPECT_FALSE(control->IsNetConnect()) << "false from the registration until the first report";
    EXPECT_TRUE(trace.empty());
    engine::Engine::Step(1);
    EXPECT_TRUE(control->IsNetConnect());
    // The callback follows the registration directly, with no attribution call between them as in
    // the test above.
    EXPECT_EQ(trace, std::vector<std::string>{"callback 1 after registerNetworkChange"});
    EXPECT_EQ(engine::AdNetwork::initializeCalls(), 1);
    EXPECT_TRUE(FloatingTexts().empty());

    // Registering again resets the state until the next report.
    control->RegisterNetworkChange([this](bool) { trace.push_back("second"); });
    EXPECT_FALSE(control->IsNetConnect());
    engine::Engine::Step(1);
    // The first callback was used up by its report, yet a new registration arms a new one. The
    // helper's init still appears only once in the calls.
    EXPECT_EQ(trace.back(), "second");
    EXPECT_EQ(ActivityTool::CallNames(),
              (std::vector<std::string>{"init", "registerNetworkChange", "registerNetworkChange"}));
}

TEST_F(PlatformAndroidTest, TheDeviceIdIsAskedUntilItIsKnownAndNeverLogged) {
    std::vector<std::string> answers = {"", "", "b3f1"};
    ActivityTool::SetUniqueIdSource([&answers] {
        std::string next = answers.front();
        // The last answer is never removed, so the source can be asked any number of times without
        // calling front() on an empty list.
        if (answers.size() > 1)
            answers.erase(answers.begin());
        return next;
    });
    EXPECT_EQ(control->GetDeviceUniqueID(), "");
    EXPECT_EQ(control->GetDeviceUniqueID(), "");
    EXPECT_EQ(control->GetDeviceUniqueID(), "b3f1");
    EXPECT_EQ(control->GetDeviceUniqueID(), "b3f1");
    // Four reads made three calls: an empty answer is not kept, so the next read asks again, while
    // "b3f1" is kept and served from then on.
    EXPECT_EQ(ActivityTool::CallNames(),
              (std::vector<std::string>{"init", "getUniqueID", "getUniqueID", "getUniqueID"}));

    // By default: the stable id of the data folder, the one the record store is keyed with.
    ActivityTool::SetUniqueIdSource({});
    engine::StoragePaths::SetDataRoot(folder.Str());
    // A second bridge is needed because the first one holds "b3f1" and would not ask again. The
    // data root has to be set before this bridge asks for the id.
    PlatformAndroid fresh(control->gameObject());
    const std::string id = fresh.IGetDeviceUniqueID();
    EXPECT_TRUE(engine::DeviceId::IsWellFormed(id));
    EXPECT_EQ(id, engine::DeviceId::LoadOrCreate(engine::ConfinedFiles(folder.Path())));
    // The id may not appear in any line logged since the fixture was set up, including those
    // written while it was created.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(id), std::string::npos) << line;
}

TEST_F(PlatformAndroidTest, ToastsAndDialogsAreDrawnByTheGame) {
    // The toast takes both ways: the game draws it in capitals, and the Java helper receives the
    // original spelling with both flags.
    control->ShowToast("saved to the cloud", true, true);
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"SAVED TO THE CLOUD"});
    EXPECT_EQ(ActivityTool::Calls().back(),
              (ActivityTool::Call{"showToastOnZenda", {Variant("saved to the cloud"), Variant(true), Variant(true)}}));

    // The dialog is the shared message box over the current screen; OK answers with the positive event.
    engine::GameObject* popupRoot = engine::GameObject::Create(VoScene::kPopupRoot);
    engine::GameObject::Create(VoScene::kGameSceneRoot);
    engine::GameObject::Create(VoScene::kOverlayRoot);
    // The box has to be built and registered before the dialog is requested, since the request
    // opens it by name.
    engine::GameObject* box = BuildMsgBoxPopup(popupRoot->transform(), 12);
    VoScene::RegistPopup(box);
    control->ShowAlertDialog("Update", "A new version is ready", "OnUpdateYes", "OnUpdateNo");
    EXPECT_EQ(ActivityTool::CallNames().back(), "showAlertDialogOnZenda");
    ASSERT_TRUE(VoScene::IsPopupOpen("MsgBoxPopup"));
    auto* handler = box->GetComponent<VoMsgBoxPopupHandler>();
    // Title and message share one text field, joined by a line break and set in capitals.
    EXPECT_EQ(handler->textDesc->text(), "UPDATE\nA NEW VERSION IS READY");
    // Lets the opening finish before the click. The limit of 120 frames turns a popup that never
    // settles into a failed check instead of an endless loop.
    for (int i = 0; i < 120 && VoScene::IsPopupShowing(); ++i)
        engine::Engine::Step(1);
    // Clears the lines from the opening, so a later mention of OnUpdateYes must come from the
    // click.
    lines.clear();
    handler->OnClickSure();
    // Closing takes frames too, so both the open and the closing state are waited for.
    for (int i = 0; i < 120 && (VoScene::IsPopupOpen() || VoScene::IsPopupClosing()); ++i)
        engine::Engine::Step(1);
    EXPECT_FALSE(VoScene::IsPopupOpen());
    // Nothing in the game answers the event, so the engine reports the unanswered message.
    bool sent = false;
    for (const std::string& line : lines)
        sent = sent || line.find("OnUpdateYes") != std::string::npos;
    EXPECT_TRUE(sent);

    // The network tip uses the same box, only while offline.
    control->ReceiveNetworkChange("1");
    // The tip method returns the connection state and opens the box only when that is false.
    // Reports are passed in directly here, so no frame is needed between them.
    EXPECT_TRUE(control->IsNetConnectTips());
    EXPECT_FALSE(VoScene::IsPopupOpen());
    control->ReceiveNetworkChange("0");
    EXPECT_FALSE(control->IsNetConnectTips());
    ASSERT_TRUE(VoScene::IsPopupOpen("MsgBoxPopup"));
    EXPECT_EQ(handler->textDesc->text(), "NETWORK ERROR : UNABLE\nTO CONNECT TO THE GAME");
}

TEST_F(PlatformAndroidTest, StoreLinksOpenOnlyAsWebLinksAndAreRecordedWhenHeadless) {
    control->StartStoreByIdentifier("https://store.example.com/app?id=bramble", "https://ios.example.com/app");
    // Three schemes other than the web's, a web link with a space and shell text after it, and an
    // empty link.
    const std::vector<std::string> refused = {"market://details?id=x", "javascript:alert(1)", "file:///etc/passwd",
                                              "https://a.example.com/x; rm -rf ~", ""};
    // The second link stays valid throughout. If a refused first link fell back to it, it would
    // show up as a further recorded address.
    for (const std::string& link : refused)
        control->StartStoreByIdentifier(link, "https://ios.example.com/app");
    EXPECT_EQ(engine::UrlOpener::recorded(), std::vector<std::string>{"https://store.example.com/app?id=bramble"});
    EXPECT_TRUE(ActivityTool::Calls().empty()) << "a store link is no Java call";
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "URL recorded, not opened: https://store.example.com/app?id=bramble"),
        lines.end());
}

TEST_F(PlatformAndroidTest, DestroyingTheBridgeReleasesTheListener) {
    control->RegisterNetworkChange([](bool) {});
    engine::Destroy(control->gameObject());
    // Stepping a frame lets the destruction take effect before the calls are read. The release
    // then appears both as a Java call and in the log.
    engine::Engine::Step(1);
    EXPECT_EQ(ActivityTool::CallNames(),
              (std::vector<std::string>{"init", "registerNetworkChange", "unregisterNetworkChange"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TavenorNor：释放网络监听"), lines.end());
}

} // namespace
