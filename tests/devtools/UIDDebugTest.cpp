// The debug page in the game started as a debug build: the title's logo opens it, its ten buttons answer in its
// log text, and the toast and the device id behave as the panel promises.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "devtools/UIDDebug.h"
#include "engine/render/Font.h"
#include "engine/services/ActivityTool.h"
#include "engine/services/AdCardView.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/RemoteConfig.h"
#include "engine/storage/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/ScreenAdaptControl.h"
#include "platform/FirebaseControl.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdControl.h"
#include "scene_framework/pages/TTUIPage.h"
#include "screens/VoMainSceneHandler.h"
#include "tests/app/RoadFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

using engine::GameObject;

// A global because the start-up hook below is a plain function and can capture nothing. A test
// must set it before StartOnTitle, which is when the hook reads it.
bool gFireBase = true;
// As --debug starts the game; the facade kept from starting when a test asks.
void ConfigureDebug(AppMain& appMain) {
    appMain.appGameDevModel = AppGameDevModel::DEBUG;
    appMain.enableFireBase = gFireBase;
}

class UIDDebugTest : public RoadFixture {
protected:
    // Pages are looked up through static calls on TTUIPage, so it is reset before and after each
    // test. Otherwise FindPage could hand back a page left by an earlier test.
    void SetUp() override {
        RoadFixture::SetUp();
        TTUIPage::Reset();
    }
    void TearDown() override {
        // Put back here and not in the test that changes it, so a failed assertion there cannot
        // leave the facade off for the tests that follow.
        gFireBase = true;
        RoadFixture::TearDown();
        TTUIPage::Reset();
    }

    void StartOnTitle() {
        ASSERT_TRUE(GameScenes::Start(ConfigureDebug));
        // Being on the title scene is not enough: the loading screen must also be gone, because
        // the tests go on to tap the logo. A failed ASSERT here leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(WaitUntil([] {
            GameObject* scene = VoScene::CurrentScene();
            return scene != nullptr && scene->name() == VoMainSceneHandler::kSceneName && !UIDLoading::isShowing();
        })) << "the title did not open";
    }
    static GameObject* TitleScene() { return VoScene::FindScene(VoMainSceneHandler::kSceneName); }
    // The logo tapped; the page it opened.
    static UIDDebug* OpenPanel() {
        Tap(TitleScene(), "Logo");
        // The cast gives null both when no page has that name and when the page is of another
        // type, so callers check the result before using it.
        return dynamic_cast<UIDDebug*>(TTUIPage::FindPage(UIDDebug::kPageName));
    }
    static engine::Transform* Background(UIDDebug* page) {
        // Null when the page is null, its object is gone or the child is absent, so one check by
        // the caller covers all three.
        return page != nullptr && page->pageObject.Get() != nullptr ? page->pageObject->transform()->Find("Background")
                                                                    : nullptr;
    }
    // A finger on the canvas object's centre, then two frames.
    static void TapCanvas(engine::Transform* background, const std::string& path) {
        ASSERT_NE(background, nullptr) << path;
        engine::Transform* found = background->Find(path);
        ASSERT_NE(found, nullptr) << path;
        // The tap is fed as a touch at a screen position instead of raising the button's click
        // directly, so the object's real place on the screen matters to the result.
        const engine::Vector2 at = found->GetComponent<engine::RectTransform>()->screenRect().center();
        engine::Input::FeedTouch(0, at, engine::PointerPhase::Down);
        engine::Input::FeedTouch(0, at, engine::PointerPhase::Up);
        Frames(2);
    }
    static void TapButton(UIDDebug* page, int number) {
        // The generated buttons are named by their number, so button 5 is found at
        // ScrollView/Viewport/Content/5.
        TapCanvas(Background(page), "ScrollView/Viewport/Content/" + std::to_string(number));
    }
    static std::string Log(UIDDebug* page) {
        // The placeholder matches no expected answer, so a missing page or log text fails a
        // comparison with a readable message instead of crashing.
        return page != nullptr && page->_textLog.Get() != nullptr ? page->_textLog->text() : "<no log text>";
    }
    static std::string TextOf(engine::Transform* parent, const std::string& path) {
        engine::Transform* found = parent != nullptr ? parent->Find(path) : nullptr;
        engine::Text* text = found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : "<no text at " + path + ">";
    }
    // An active, enabled text of exactly that string, or null.
    static engine::Text* ShownText(const std::string& wanted) {
        // The search can meet texts that are hidden or disabled, so a matching string alone does
        // not count as shown. The first match wins.
        for (engine::Text* text : engine::FindObjectsOfType<engine::Text>())
            if (text->text() == wanted && text->isActiveAndEnabled())
                return text;
        return nullptr;
    }
    // Taps in the order given and reads the log after each tap, so the answer at each index
    // belongs to the number at the same index.
    static std::vector<std::string> Answers(UIDDebug* page, std::initializer_list<int> numbers) {
        std::vector<std::string> answers;
        for (int number : numbers) {
            TapButton(page, number);
            answers.push_back(Log(page));
        }
        return answers;
    }
};

TEST_F(UIDDebugTest, TheLogoOpensTheRealPageWhoseButtonsAnswerBeforeTheFacadeStarts) {
    // Set ahead of the start, so the four answers further down are the ones the page gives with no
    // remote data at all.
    gFireBase = false;
    StartOnTitle();
    UIDDebug* page = OpenPanel();
    ASSERT_NE(page, nullptr) << "the logo did not open the debug page";
    EXPECT_FALSE(Logged("[UI] Cant sync load your ui tessel."));
    engine::Transform* background = Background(page);
    ASSERT_NE(background, nullptr);

    const std::vector<std::string> labels = {
        "1:功能：检查器",   "2:功能：视频广告",     "3:功能：插页式广告",    "4:功能：插页式视频广告",
        "5:Firebase实例化", "6:Firebase游戏版本：", "7:Firebase游戏Video：", "8:Firebase测试Json值：",
        "9:Android 吐司",   "10:测试：设备唯一ID",
    };
    engine::Transform* content = background->Find("ScrollView/Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->childCount(), 11) << "the template and ten buttons";
    EXPECT_FALSE(content->Find("template")->gameObject()->activeSelf());
    // The labels count from 0 and the buttons from 1: labels[0] belongs to the child named "1" and
    // labels[9] to "10".
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string name = std::to_string(i + 1);
        ASSERT_NE(content->Find(name), nullptr) << name;
        EXPECT_TRUE(content->Find(name)->gameObject()->activeInHierarchy()) << name;
        EXPECT_EQ(TextOf(content, name + "/Text"), labels[i]);
    }
    EXPECT_EQ(TextOf(background, "_TextVersionDate"), "日期版本号：" + AppMain::DataVersion());
    EXPECT_EQ(TextOf(background, "_TextVersionGame"), std::string("游戏版本号：") + BT_VERSION);

    // Every control clear of the screen's edges and of the ad banner's strip.
    for (const std::string& fault : layout_check::Check({"UIDDebug", {background->gameObject()}, {}, nullptr}))
        ADD_FAILURE() << fault;

    // Without the facade the buttons still answer, with fallbacks: all three parts unfinished,
    // version 0, video off, and nothing after the last label.
    EXPECT_EQ(Answers(page, {5, 6, 7, 8}),
              (std::vector<std::string>{"埋点：未完成 数据库：未完成 远程：未完成", "远程版本号：0",
                                        "远程开启Video：关", "FirebaseString值："}));

    engine::InputField* input = page->_inputField.Get();
    ASSERT_NE(input, nullptr);
    // The text is set through the component but cleared by a real tap, so the check covers the
    // clear button's wiring too.
    input->SetText("typed");
    TapCanvas(background, "_InputField/_BtnClear");
    EXPECT_EQ(input->text(), "");

    // Closing hides the page; the next tap shows the same page with the same ten buttons.
    TapCanvas(background, "_BtnClose");
    EXPECT_FALSE(page->IsActive());
    // The same pointer means the page was reused. The two counts show that reopening built no
    // buttons again: a second round of ten would leave 21 children instead of 11.
    EXPECT_EQ(OpenPanel(), page);
    EXPECT_TRUE(page->IsActive());
    EXPECT_EQ(page->_generateIndex, 10);
    EXPECT_EQ(content->childCount(), 11);
}

TEST_F(UIDDebugTest, AfterTheRemoteStartTheButtonsAnswerItsValues) {
    // The values go in before the start, so they are already there when the facade fetches its
    // remote data.
    engine::RemoteConfig::SetRemoteValue("game_version", std::int64_t{7});
    engine::RemoteConfig::SetRemoteValue("bool_game_link", true);
    engine::RemoteConfig::SetRemoteValue("test_json_key", std::string("{\"k\":2}"));
    StartOnTitle();
    // Waits for exactly the two parts that button 5 must report as finished, remote and analytics.
    // The database is not waited for, and the expected answer has it unfinished.
    ASSERT_TRUE(WaitUntil(
        [] { return FirebaseControl::Instance()->IsInitRemote() && FirebaseControl::Instance()->IsInitAnalytics(); }));
    UIDDebug* page = OpenPanel();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Answers(page, {5, 6, 7, 8}),
              (std::vector<std::string>{"埋点：完成 数据库：未完成 远程：完成", "远程版本号：7", "远程开启Video：开",
                                        "FirebaseString值：{\"k\":2}"}));
}

TEST_F(UIDDebugTest, TheToastIsDrawnWholeAndTheDeviceIdIsShownMaskedAndNeverLogged) {
    StartOnTitle();
    UIDDebug* page = OpenPanel();
    ASSERT_NE(page, nullptr);

    TapButton(page, 9);
    const engine::ActivityTool::Call toast{"showToastOnZenda", {std::string("测试测试"), true, true}};
    const auto& calls = engine::ActivityTool::Calls();
    // Searched for among all the recorded calls, since other calls may have been recorded before
    // or after the toast. A match needs the same method name and the same arguments.
    EXPECT_NE(std::find(calls.begin(), calls.end(), toast), calls.end());
    // The toast's text is drawn with a font that has each of its characters.
    engine::Text* shown = ShownText("测试测试");
    ASSERT_NE(shown, nullptr) << "the toast is not shown";
    const auto font = engine::Font::GetForText(shown->font(), shown->fontSize(), shown->text());
    ASSERT_NE(font, nullptr);
    // Looks the font up again by the text's own font, size and string; sharing its texture shows
    // that the label is really drawn with the font whose glyphs are checked next.
    EXPECT_EQ(shown->mainTexture(), font->texture());
    // The loop has no step of its own because Utf8::Next moves pos past one whole character. The
    // string has four characters of three bytes, so pos goes 0, 3, 6, 9 and stops at 12.
    for (std::size_t pos = 0; pos < shown->text().size();)
        EXPECT_TRUE(font->HasGlyph(engine::Utf8::Next(shown->text(), pos)));

    // Cleared so that the search below covers just the lines written from this tap on.
    logLines.clear();
    TapButton(page, 10);
    const std::string id = PlatformControl::Instance()->GetDeviceUniqueID();
    // An id of six characters or fewer would be shown whole by the mask, and the checks that
    // follow would then say nothing about hiding it.
    ASSERT_GT(id.size(), 6u);
    EXPECT_EQ(Log(page), "…" + id.substr(id.size() - 6));
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find(id), std::string::npos) << line;
}

TEST_F(UIDDebugTest, TheAdButtonsReachTheAdService) {
    // Must come before the start, so that the ad service is still waiting when the three ad
    // buttons are tapped.
    engine::AdNetwork::SetHoldStart(true);
    StartOnTitle();
    UIDDebug* page = OpenPanel();
    ASSERT_NE(page, nullptr);
    // Each button raises its own toast (shown in capitals) while the service has not started.
    auto waitToasts = [] {
        // Counts every such toast still on screen, and earlier ones have not gone by the time of
        // the next tap. So button 2 gives 1, button 3 gives 2 and button 4 gives 3, which is
        // number - 1.
        int shown = 0;
        for (engine::Text* text : engine::FindObjectsOfType<engine::Text>())
            shown += text->text() == "WAIT FOR THE GAME DATA TO LOAD" && text->isActiveAndEnabled() ? 1 : 0;
        return shown;
    };
    for (int number : {2, 3, 4}) {
        TapButton(page, number);
        EXPECT_EQ(waitToasts(), number - 1) << number;
    }

    engine::AdNetwork::ReleaseStart();
    // Releasing the hold does not by itself mean the service is ready, so the test waits for
    // HasInit; a tap before that would bring up the waiting toast again.
    ASSERT_TRUE(WaitUntil([] { return GoogleMobAds::VAZizAdControl::Instance()->HasInit(); }));
    TapButton(page, 2);
    EXPECT_TRUE(WaitUntil([] { return engine::AdNetwork::IsFullScreenAdShowing(); }, 120)) << "no rewarded video";
    // The video has to close first, so that the tap on button 1 lands on the panel and not on the
    // ad.
    ASSERT_TRUE(WaitUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); }));
    TapButton(page, 1);
    bool inspectorShown = false;
    // Looks for the inspector by object name and requires it to be active in the hierarchy, so one
    // that exists but is hidden does not count.
    for (engine::RectTransform* rect : engine::FindObjectsOfType<engine::RectTransform>())
        inspectorShown = inspectorShown || (rect->gameObject()->name() == engine::AdCardView::kInspectorName &&
                                            rect->gameObject()->activeInHierarchy());
    EXPECT_TRUE(inspectorShown);
}

TEST_F(UIDDebugTest, ThePanelFitsANotchedPhoneAndATablet) {
    struct Phone {
        int width, height, top, bottom;
    };
    bool first = true;
    for (const Phone& phone : {Phone{1080, 2340, 90, 60}, Phone{1536, 2048, 0, 0}}) {
        SCOPED_TRACE(std::to_string(phone.width) + "x" + std::to_string(phone.height));
        // std::exchange returns the old value, so the first pass skips this block and uses the
        // engine SetUp has already started. The second pass shuts it down, resets everything and
        // repeats the start-up steps.
        if (!std::exchange(first, false)) {
            // A fresh start for the next shape, as the fixture makes one.
            engine::Engine::Shutdown();
            ResetAll();
            TTUIPage::Reset();
            ASSERT_NO_FATAL_FAILURE(StartUpSteps(dataDir));
        }
        ScreenAdaptControl::Reset();
        // Size and insets are set before the game starts, so the panel is laid out for this shape
        // from the beginning. The phone's insets of 90 and 60 leave 2190 of its 2340 rows; the
        // tablet has none.
        ASSERT_TRUE(engine::Screen::SetSize(phone.width, phone.height));
        ASSERT_TRUE(engine::Screen::SetSafeAreaInsets(phone.top, phone.bottom));
        StartOnTitle();
        engine::Transform* background = Background(OpenPanel());
        ASSERT_NE(background, nullptr);
        for (const std::string& fault : layout_check::Check({"UIDDebug", {background->gameObject()}, {}, nullptr}))
            ADD_FAILURE() << fault;
    }
    // Keeps the screen adaptation worked out for the tablet from reaching the next test.
    ScreenAdaptControl::Reset();
}

TEST(UIDDebugMask, KeepsTheLastSixCharacters) {
    struct Case {
        std::string id, shown;
    };
    // The mark comes first even when nothing is cut: "abc" stays whole behind it and an empty id
    // gives the mark alone. The last row shows that characters are counted, not bytes: its six
    // kept characters take 18 bytes, and a cut at six bytes would keep only two.
    for (const Case& c : std::vector<Case>{
             {"0123456789abcdef", "…abcdef"}, {"abc", "…abc"}, {"", "…"}, {"x设备唯一标识符号", "…唯一标识符号"}})
        EXPECT_EQ(UIDDebug::MaskDeviceId(c.id), c.shown) << c.id;
}

} // namespace
