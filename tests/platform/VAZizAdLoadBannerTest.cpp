/*
 * Follows the banner from the start of the ads through its load, a tap and its removal, with the
 * service's answers scripted. The load starts once the service has reported ready, and its first
 * result, good or bad, raises MOB_AD_BANNER_LOAD. Reports from the banner view are queued and
 * handled on the next frame, so tests run a frame between raising one and checking its effect.
 * Scripts and switches have to be set before StartAds, which already requests the first banner.
 */
#include "platform/VAZizAdLoadBanner.h"

#include "platform/Test.h"
#include "scene_framework/MsgBoxPopupLayout.h"
#include "tests/platform/AdWrapperFixture.h"

namespace {

using GoogleMobAds::VAZizAdControl;
using GoogleMobAds::VAZizAdLoadBanner;

class VAZizAdLoadBannerTest : public AdWrapperFixture {
protected:
    void SetUp() override {
        AdWrapperFixture::SetUp();
        // Registered after the base class has set up, and before any test starts the ads.
        Listen(EventKey::MOB_AD_BANNER_LOAD, bannerEvents);
    }
    static engine::AdNetwork::Script BannerLoad(engine::AdNetwork::Script::Load load) {
        // Only the load outcome differs from the fixture's usual script.
        engine::AdNetwork::Script script = StayingScript();
        script.load = load;
        return script;
    }
    int bannerEvents = 0;
};

// The first load result is announced once per run, whatever it is, and a banner that is not wanted counts as one.
TEST_F(VAZizAdLoadBannerTest, TheFirstLoadResultIsAnnouncedOnce) {
    using Load = engine::AdNetwork::Script::Load;
    struct Case {
        const char* name;
        Load load;
        bool bannerOff;
        bool shown;
        int failedToasts;
    };
    // The failed row expects two toasts, one for the load at the start and one for the repeated
    // request below, while the event count stays at 1. The switched-off row is scripted to load
    // well, so a missing banner there is due to the switch.
    const Case cases[] = {
        {"loaded", Load::Ok, false, true, 0},
        {"failed", Load::Error, false, false, 2},
        {"switched off", Load::Ok, true, false, 0},
    };
    for (const Case& c : cases) {
        ResetCase();
        bannerEvents = 0;
        // Listening again is needed after ResetCase; a count of exactly 1 also relies on the
        // listener from SetUp being gone by then.
        Listen(EventKey::MOB_AD_BANNER_LOAD, bannerEvents);
        engine::AdNetwork::SetScripted(engine::AdKind::Banner, BannerLoad(c.load));
        if (c.bannerOff)
            engine::PreferenceStore::Instance().SetInt("remove_ad_banner", 1);
        StartAds();
        auto& banner = VAZizAdLoadBanner::Instance();
        EXPECT_EQ(bannerEvents, 1) << c.name;
        EXPECT_TRUE(VAZizAdControl::Instance()->IsAdBannerLoad()) << c.name;
        EXPECT_EQ(banner.IsAlreadyLoaded(), c.shown) << c.name;
        EXPECT_EQ(static_cast<bool>(banner.BannerView()), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(banner.BannerView()->Position(), engine::AdPosition::Bottom) << c.name;
            EXPECT_EQ(banner.BannerView()->UnitId(), "bt-and-debug-banner") << c.name;
        }

        banner.ShowMobAd(engine::AdPosition::Bottom); // a second request: a load again, or not wanted again
        engine::Engine::Step(2);
        EXPECT_EQ(bannerEvents, 1) << c.name;
        EXPECT_EQ(Toasts("Banner load failed"), c.failedToasts) << c.name;
    }
}

TEST_F(VAZizAdLoadBannerTest, OfflineAtTheStartTheNetworkBoxShowsAndNothingIsAnnounced) {
    engine::GameObject* popupRoot = engine::GameObject::Create(VoScene::kPopupRoot);
    engine::GameObject::Create(VoScene::kGameSceneRoot);
    engine::GameObject::Create(VoScene::kOverlayRoot);
    // The message box has to be registered with the scene before it can be opened by name.
    VoScene::RegistPopup(BuildMsgBoxPopup(popupRoot->transform(), 12));
    control->RegisterNetworkChange([](bool) {});
    engine::Engine::Step(1);
    // Holding the start leaves time to cut the connection after Init but before the service
    // reports ready, which is when the banner is requested.
    engine::AdNetwork::SetHoldStart(true);
    VAZizAdControl::Instance()->Init();
    engine::DeviceBridge::SetConnected(false);
    engine::Engine::Step(1);
    ASSERT_FALSE(control->IsNetConnect());
    engine::AdNetwork::ReleaseStart();
    engine::Engine::Step(3);
    ASSERT_TRUE(VAZizAdControl::Instance()->HasInit());

    EXPECT_TRUE(VoScene::IsPopupOpen("MsgBoxPopup"));
    // Being offline differs from a failed load: no result is announced, and no load is left
    // running.
    EXPECT_EQ(bannerEvents, 0);
    EXPECT_FALSE(VAZizAdLoadBanner::Instance().BannerView());
    EXPECT_FALSE(VAZizAdLoadBanner::Instance().IsLoading());
}

// A tap opens the banner's page; the return from it puts the banner away for good.
TEST_F(VAZizAdLoadBannerTest, ATapAndTheReturnFromItsPageDestroyTheBanner) {
    StartAds();
    auto& banner = VAZizAdLoadBanner::Instance();
    // This reference keeps the view alive after the wrapper drops it, so that reports can be
    // raised on it and its destruction seen.
    const std::shared_ptr<engine::BannerView> view = banner.BannerView();
    ASSERT_TRUE(view);
    int opened = 0;
    int paid = 0;
    ::Test::SetOnPaidEvent(::Test::SetOnOpeningEvent(banner, [&opened] { ++opened; }), [&paid] { ++paid; });

    view->OnAdFullScreenContentOpened.Raise(view, {});
    EXPECT_EQ(opened, 0) << "reports are handled on the main thread's next frame";
    engine::Engine::Step(1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(LinesWith("TavenorNor：LoadBase：当用户点击横幅式广告"), 1);

    // A report queued behind the return belongs to a banner no longer held by the time it is handled.
    view->OnAdFullScreenContentClosed.Raise(view, {});
    // Both reports are queued before the frame runs. The close is handled first and destroys the
    // banner, so the paid report finds a view that is no longer held and is logged as dropped,
    // leaving the paid count at 0.
    view->OnAdPaid.Raise(view, engine::AdValueArgs{{"USD", 0}});
    engine::Engine::Step(1);
    EXPECT_FALSE(banner.BannerView());
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_FALSE(banner.IsAlreadyLoaded());
    EXPECT_EQ(banner.GetCloseType(), VAZizAdLoadBanner::CloseType::Destory);
    EXPECT_EQ(LinesWith("TavenorTog：LoadBase：横幅式广告关闭类型：销毁"), 1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(LinesWith("dropped a report of a banner it no longer holds"), 1);

    banner.CloseDestroy(); // nothing loaded: nothing to do
    // This text is also part of the close line checked above, so a count still at 1 means that the
    // second close logged nothing.
    EXPECT_EQ(LinesWith("关闭类型：销毁"), 1);
}

TEST_F(VAZizAdLoadBannerTest, ASecondRequestWhileTheFirstLoadsOnlyLogs) {
    // A load that never answers keeps IsLoading true for as long as the test needs.
    engine::AdNetwork::SetScripted(engine::AdKind::Banner, BannerLoad(engine::AdNetwork::Script::Load::Never));
    StartAds();
    auto& banner = VAZizAdLoadBanner::Instance();
    const std::shared_ptr<engine::BannerView> view = banner.BannerView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(banner.IsLoading());

    // Top differs from the position of the first request, so a view still at Bottom shows that
    // this request changed nothing.
    banner.ShowMobAd(engine::AdPosition::Top);
    engine::Engine::Step(2);
    EXPECT_EQ(banner.BannerView(), view);
    EXPECT_EQ(view->Position(), engine::AdPosition::Bottom);
    EXPECT_FALSE(view->IsDestroyed());
    EXPECT_TRUE(banner.IsLoading());
    EXPECT_EQ(bannerEvents, 0);
    EXPECT_EQ(LinesWith("TavenorTog：LoadBase：横幅式广告正在加载中"), 1);
}

} // namespace
