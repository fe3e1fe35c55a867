#include "platform/VAZizAdControl.h"

#include "engine/core/LifeToken.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using GoogleMobAds::VAZizAdControl;

class VAZizAdControlTest : public PlatformFixture {
protected:
    void Listen() {
        EventManager::AddEventListener(
            EventKey::MOB_AD_INIT, EventManager::Listener::Bind(this, owner_, "OnAdInit", [this](EventMessageArgs*) {
                ++adInitEvents_;
                startedWhenRaised_ = VAZizAdControl::Instance()->hasInit;
            }));
    }
    engine::LifeToken owner_;
    int adInitEvents_ = 0;
    bool startedWhenRaised_ = false;
};

TEST_F(VAZizAdControlTest, TheReadyReportRaisesMobAdInitOnceOnALaterFrame) {
    Listen();
    VAZizAdControl* control = VAZizAdControl::Instance();
    control->Init();
    EXPECT_FALSE(control->hasInit);
    EXPECT_EQ(adInitEvents_, 0);
    engine::Engine::Step(1);
    EXPECT_TRUE(control->hasInit);
    EXPECT_EQ(adInitEvents_, 1);
    EXPECT_TRUE(startedWhenRaised_);

    control->Init(); // once per run
    engine::Engine::Step(2);
    EXPECT_EQ(adInitEvents_, 1);
    EXPECT_EQ(engine::AdNetwork::initializeCalls(), 1);
}

TEST_F(VAZizAdControlTest, AHeldServiceKeepsTheWrapperUnstarted) {
    Listen();
    engine::AdNetwork::SetHoldStart(true);
    VAZizAdControl::Instance()->Init();
    engine::Engine::Step(5);
    EXPECT_FALSE(VAZizAdControl::Instance()->hasInit);
    engine::AdNetwork::ReleaseStart();
    engine::Engine::Step(1);
    EXPECT_TRUE(VAZizAdControl::Instance()->hasInit);
    EXPECT_EQ(adInitEvents_, 1);
}

TEST_F(VAZizAdControlTest, AServiceWithAStartLengthReportsAfterThatManyFrames) {
    Listen();
    engine::AdNetwork::SetStartFrames(4);
    VAZizAdControl::Instance()->Init();
    engine::Engine::Step(3);
    EXPECT_EQ(adInitEvents_, 0);
    engine::Engine::Step(1);
    EXPECT_EQ(adInitEvents_, 1);
}

TEST_F(VAZizAdControlTest, ClosedAdsCountAsStartedAtOnceAndRaiseNothing) {
    Listen();
    VAZizAdConfig::SetAdsType(AdsType::CLOSE);
    VAZizAdControl::Instance()->Init();
    EXPECT_TRUE(VAZizAdControl::Instance()->hasInit);
    EXPECT_FALSE(VAZizAdConfig::IsEnableAds());
    engine::Engine::Step(2);
    EXPECT_EQ(adInitEvents_, 0);
    EXPECT_EQ(engine::AdNetwork::initializeCalls(), 0);
}

} // namespace
