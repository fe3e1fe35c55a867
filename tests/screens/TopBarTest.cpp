// The top bar from its builder on a still scene, with started heart and coin fronts on a manual wall clock: what the
// hearts counter shows and follows, the coins under a popup, and where each tap leads.
#include "tests/economy/HeartShopFixture.h"
#include "tests/screens/ScreenFakes.h"

#include "economy/CoinViewItem.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "foundation/ZendaHelper.h"
#include "screens/HeartViewItem.h"
#include "screens/StarViewItem.h"
#include "screens/TopBarLayout.h"

#include <string>
#include <vector>

namespace {

using screentest::FakePopup;

class TopBarTest : public economytest::HeartShopFixture {
protected:
    void SetUp() override {
        HeartShopFixture::SetUp();
        screentest::AddFake<FakePopup>(HeartViewItem::kHeartPopup, popupRoot, 13, trace);
        screentest::AddFake<FakePopup>(CoinViewItem::kStorePopup, popupRoot, 14, trace);
        StartScene();
        engine::GameObject* scene = VoScene::CurrentScene();
        bar = BuildTopBar(scene->transform(), {0.0f, 4.5f, -0.5f});
        ZendaHelper::SetLayer(bar, scene->layer());
        bar->SetActive(false);
        hearts = Part("heartViewItem")->gameObject()->GetComponent<HeartViewItem>();
        hearts->heartCountText->SetText("-");
        hearts->heartTimeText->SetText("-");
    }
    engine::Transform* Part(const char* path) const { return bar->transform()->Find(path); }
    // The count, its scale and the clock.
    std::string Hearts() const {
        const engine::Vector3 scale = hearts->heartCountText->transform()->localScale();
        return hearts->heartCountText->text() + " x" + std::to_string(scale.x).substr(0, 3) + "/" +
               std::to_string(scale.y).substr(0, 3) + "/" + std::to_string(scale.z).substr(0, 3) + " " +
               hearts->heartTimeText->text();
    }
    // One second of the wall clock and of game time, so that the heart timers tick once.
    void Tick() {
        clock->Advance(engine::TimeSpan::FromSeconds(1));
        Seconds(1.0);
    }
    std::string CoinText() const {
        return Part("coinViewItem/coinCountText")->gameObject()->GetComponent<engine::TextMesh>()->text();
    }

    engine::GameObject* bar = nullptr;
    HeartViewItem* hearts = nullptr;
    std::vector<std::string> trace;
};

TEST_F(TopBarTest, TheHeartsShowTheCountOrMaxAndTheClockAndFollowEveryTick) {
    SetHearts(3);
    bar->SetActive(true);
    EXPECT_EQ(Hearts(), "3 x1.8/1.8/1.0 06:00");
    Tick();
    EXPECT_EQ(Hearts(), "3 x1.8/1.8/1.0 05:59");

    // An unlimited period shows from the next tick on, at the plain scale, and its end brings the count back.
    VoHeartManager::ActivateUnlimitedHeart(2.0f);
    EXPECT_EQ(Hearts(), "3 x1.8/1.8/1.0 05:59");
    Tick();
    EXPECT_EQ(Hearts(), "MAX x1.0/1.0/1.0 00:00:01");
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_EQ(Hearts().substr(0, 15), "3 x1.8/1.8/1.0 ");

    SetHearts(5);
    Tick();
    EXPECT_EQ(Hearts(), "5 x1.8/1.8/1.0 FULL");

    // Hidden, it follows nothing.
    bar->SetActive(false);
    EXPECT_EQ(VoHeartManager::onHeartTimeElapsed.SubscriberCount(), 0);
    SetHearts(1);
    Tick();
    EXPECT_EQ(Hearts(), "5 x1.8/1.8/1.0 FULL");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TopBarTest, EnabledBeforeTheWalletLoadsTheHeartsStaySilentUntilEnabledAgain) {
    SetHearts(2);
    wallet.reset();
    Kelpwise::Wallet::ResetForTests();
    bar->SetActive(true);
    EXPECT_EQ(Hearts(), "- x1.0/1.0/1.0 -");
    EXPECT_EQ(VoHeartManager::onHeartTimeElapsed.SubscriberCount(), 0);

    wallet = std::make_unique<Kelpwise::WalletInstance>();
    wallet->Load();
    Tick();
    EXPECT_EQ(Hearts(), "- x1.0/1.0/1.0 -");

    bar->SetActive(false);
    bar->SetActive(true);
    EXPECT_EQ(Hearts().substr(0, 15), "2 x1.8/1.8/1.0 ");
    EXPECT_EQ(VoHeartManager::onHeartTimeElapsed.SubscriberCount(), 1);
}

TEST_F(TopBarTest, TheTapsOpenTheirPopupsAndTheCoinsFollowUnderThem) {
    SetCoins(40);
    bar->SetActive(true);
    EXPECT_EQ(CoinText(), "40");

    struct Case {
        const char* pill;
        std::vector<std::string> opened;
        bool sound;
    };
    const Case cases[] = {
        {"heartViewItem", {"HeartPopup:Overlay"}, true},
        {"coinViewItem", {"StorePopup:member"}, true},
        {"starViewItem", {}, false},
    };
    for (const Case& c : cases) {
        trace.clear();
        TapFresh(Part(c.pill));
        StepWhile([] { return VoScene::IsPopupShowing(); });
        EXPECT_EQ(trace, c.opened) << c.pill;
        EXPECT_EQ(VoKWSoundHelper::IsPlaying("button_common"), c.sound) << c.pill;
        if (VoScene::IsPopupOpen()) {
            // Under the popup the coin counter still shows every change at once.
            VoCoinManager::Add(5, "game");
            EXPECT_EQ(CoinText(), std::to_string(Kelpwise::Wallet::GetItemCount("coin"))) << c.pill;
        }
        CloseAll();
    }
    EXPECT_EQ(CoinText(), "50");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
