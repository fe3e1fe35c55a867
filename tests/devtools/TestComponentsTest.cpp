// The two components of the test scenes: the advertisement test page over the scripted ad service, and the
// event-bus check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/EventMgtTest.h"
#include "devtools/TestLoadGoogleAd.h"
#include "engine/core/GameObject.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/VibrationControl.h"
#include "tests/platform/AdLoaderFixture.h"

namespace {

using engine::AdNetwork;
using Script = engine::AdNetwork::Script;

// Captureless lambdas convert to plain function pointers, so a case table or a loop can choose the
// ad kind first and call it later on whichever page is current.
void (*const kInterstitial)(TestLoadGoogleAd&) = [](TestLoadGoogleAd& p) { p.LoadInterstitial(); };
void (*const kIntsRewarded)(TestLoadGoogleAd&) = [](TestLoadGoogleAd& p) { p.LoadIntsRewarded(); };
void (*const kVideo)(TestLoadGoogleAd&) = [](TestLoadGoogleAd& p) { p.LoadVideoReward(); };

class TestLoadGoogleAdTest : public AdLoaderFixture {
protected:
    void SetUp() override {
        AdLoaderFixture::SetUp();
        engine::Haptics::Reset();
        VibrationControl::ResetInstance();
        PlaceAdPage();
    }
    void TearDown() override {
        engine::Haptics::Reset();
        VibrationControl::ResetInstance();
        AdLoaderFixture::TearDown();
    }
    // The page and its status line on objects of their own, as a test scene lays them out.
    void PlaceAdPage() {
        // The status text must not sit on the page's own object: one test destroys that object in
        // the middle of an ad and still reads the status afterwards.
        status = engine::GameObject::Create("textStatus")->AddComponent<engine::Text>();
        page = engine::GameObject::Create("TestLoadGoogleAd")->AddComponent<TestLoadGoogleAd>();
        page->textStatus = status;
    }
    // All three ad kinds get the same script, so a case need not know which kind its load call
    // requests. The tests call this before StartAds, so the script is in place when the service
    // starts.
    void ShownAndClosed(float showSeconds, Script::Earn earn = Script::Earn::BeforeClose) {
        for (engine::AdKind kind :
             {engine::AdKind::Interstitial, engine::AdKind::RewardedInterstitial, engine::AdKind::Rewarded})
            AdNetwork::SetScripted(kind, ScriptWith([&](Script& s) {
                                       s.showSeconds = showSeconds;
                                       s.earn = earn;
                                   }));
    }

    // Plain pointers to engine objects, replaced by each PlaceAdPage call. After ResetLoaderCase a
    // test must place the page again before using either of them.
    engine::Text* status = nullptr;
    TestLoadGoogleAd* page = nullptr;
};

TEST_F(TestLoadGoogleAdTest, BannerPositionsAndHapticKindsGoByNumberAndANumberOutsideThemDoesNothing) {
    struct Banner {
        int type;
        const char* line;
    };
    // Numbers 0 to 6 each have a position name. 7 and -1 lie just past the two ends of that range,
    // and there the line carries the bare number instead of a name.
    const Banner banners[] = {
        {0, "TavenorTog：top"},       {1, "TavenorTog：bottom"},      {2, "TavenorTog：top_left"},
        {3, "TavenorTog：top_right"}, {4, "TavenorTog：bottom_left"}, {5, "TavenorTog：bottom_right"},
        {6, "TavenorTog：center"},    {7, "TavenorTog：7"},           {-1, "TavenorTog：-1"},
    };
    for (const Banner& b : banners) {
        // Cleared on each pass, because the comparison is exact and would otherwise see the lines
        // of earlier positions.
        lines.clear();
        page->LoadAdBanner(b.type);
        EXPECT_EQ(lines, std::vector<std::string>{b.line}) << b.type;
    }

    // Only 4 lies inside the range and plays a pattern; 7 and -1 play nothing and write one
    // warning each. That makes one pattern and two warnings in total.
    page->ShowVibration(4);
    page->ShowVibration(7);
    page->ShowVibration(-1);
    ASSERT_EQ(engine::Haptics::PlayedPatterns().size(), 1u);
    EXPECT_EQ(engine::Haptics::PlayedPatterns()[0].kind, engine::HapticKind::LightImpact);
    EXPECT_EQ(LinesWith("TavenorWarning："), 2);
}

TEST_F(TestLoadGoogleAdTest, TheToastAndTheSceneLine) {
    page->ToastTest();
    engine::Engine::Step(1);
    // The toast writes its messages in capitals.
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"TEST 121"});
    lines.clear();
    page->SceneLoadToGame();
    EXPECT_EQ(lines, std::vector<std::string>{"TavenorTog：主场景"});
}

TEST_F(TestLoadGoogleAdTest, TheInterstitialWritesItsStatusWhenItCloses) {
    ShownAndClosed(1.0f);
    StartAds();
    // The text is seeded so that the empty status after the request proves it was cleared, not
    // merely never written.
    status->SetText("earlier");
    page->LoadInterstitial();
    EXPECT_EQ(status->text(), "") << "cleared at the request";
    // The ad shows for 1.0 s. At 0.5 s it is still up and the status is empty; the further 1.0 s
    // takes the clock to 1.5 s, past the close that writes the status.
    Wait(0.5);
    ASSERT_TRUE(AdNetwork::IsFullScreenAdShowing());
    EXPECT_EQ(status->text(), "");
    Wait(1.0);
    EXPECT_FALSE(AdNetwork::IsFullScreenAdShowing());
    EXPECT_EQ(status->text(), "插页式广告 Complete");
}

TEST_F(TestLoadGoogleAdTest, TheRewardedStatusesAppearOnlyWhenTheRewardIsEarned) {
    struct Case {
        const char* name;
        void (*load)(TestLoadGoogleAd&);
        Script::Earn earn;
        const char* status;
    };
    // In the rows closed early the ad still runs and closes, so their empty status shows that the
    // text depends on the reward and not on the closing.
    const Case cases[] = {
        {"video, earned", kVideo, Script::Earn::BeforeClose, "视频奖励广告 Complete"},
        {"video, closed early", kVideo, Script::Earn::Never, ""},
        {"interstitial, earned", kIntsRewarded, Script::Earn::BeforeClose, "插页式奖励广告 Complete"},
        {"interstitial, closed early", kIntsRewarded, Script::Earn::Never, ""},
    };
    for (const Case& c : cases) {
        // Every case rebuilds the whole set-up: page, platform type and ad script are put back
        // after the reset, and only then does the service start.
        ResetLoaderCase();
        engine::Haptics::Reset();
        VibrationControl::ResetInstance();
        PlaceAdPage();
        PlatformControl::SetPlatformTypeForTests(PlatformType::ANDROID);
        ShownAndClosed(0.5f, c.earn);
        StartAds();
        c.load(*page);
        Wait(2.0);
        EXPECT_EQ(status->text(), c.status) << c.name;
    }
}

TEST_F(TestLoadGoogleAdTest, AnAdEndingAfterThePageIsGoneWritesNothing) {
    for (auto load : {kInterstitial, kIntsRewarded, kVideo}) {
        ResetLoaderCase();
        PlaceAdPage();
        PlatformControl::SetPlatformTypeForTests(PlatformType::ANDROID);
        ShownAndClosed(1.0f);
        StartAds();
        load(*page);
        Wait(0.5);
        ASSERT_TRUE(AdNetwork::IsFullScreenAdShowing());
        // The page goes at 0.5 s of a 1.0 s ad, so the closing callback arrives with no page left.
        // The 2.0 s wait carries the clock well past that close.
        engine::Destroy(page->gameObject());
        Wait(2.0);
        EXPECT_FALSE(AdNetwork::IsFullScreenAdShowing());
        EXPECT_EQ(status->text(), "");
    }
}

class EventMgtTestTest : public PlatformFixture {};

TEST_F(EventMgtTestTest, OneClickWritesEmptyOnceThenTheMessageAndItsStatus) {
    std::vector<std::string> lines;
    engine::Log::Subscribe([&lines](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    engine::GameObject* scene = engine::GameObject::Create("EventMgtTest");
    auto* button = engine::GameObject::Create("BtnEvent", scene->transform())->AddComponent<engine::Button>();
    // The button is assigned before the first step, so the component already has it when its first
    // frame runs.
    scene->AddComponent<EventMgtTest>()->BtnEvent = button;
    engine::Engine::Step(1);
    // Test1: OnTest1 once (its second subscription is the same listener) and OnTest2; Test2: OnTest2.
    ASSERT_EQ(EventManager::events().at(EventKey::Test1).size(), 2u);
    ASSERT_EQ(EventManager::events().at(EventKey::Test2).size(), 1u);

    // The whole log is compared, order included, so a listener called twice for one click would
    // show up as an extra line.
    button->onClick.Raise();
    // The enum read under the empty key finds nothing there and says nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"为空", "This is Name", "True"}));
}

} // namespace
