// The booster purchase popup over a scene, with the coin front, a stand-in store, the message box for an unearned
// video, and advertisements switched off by the build (a rewarded video's action runs at once) unless a test
// scripts late videos.
#include "tests/economy/HeartShopFixture.h"
#include "tests/economy/LateRewardAds.h"

#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "play/ExchangeType.h"
#include "play/PurchaseItemPopupLayout.h"
#include "play/VoPurchaseItemPopupHandler.h"
#include "scene_framework/MsgBoxPopupLayout.h"
#include "tests/play/ResultPopupFixture.h"

#include <optional>
#include <string>

namespace {

using engine::Variant;
using engine::VariantArray;

class VoPurchaseItemPopupHandlerTest : public economytest::HeartShopFixture {
protected:
    void SetUp() override {
        HeartShopFixture::SetUp();
        popup = BuildPurchaseItemPopup(popupRoot->transform(), 13);
        store =
            BuildSceneMember("StorePopup", popupRoot->transform(), 14).member->AddComponent<playtest::RecordingPopup>();
        BuildMsgBoxPopup(popupRoot->transform(), 15);
        StartScene();
    }
    void TearDown() override {
        ResetPlatformStatics();
        EventManager::Reset();
        HeartShopFixture::TearDown();
    }
    void OpenFor(const char* id, int price) {
        result.reset();
        ASSERT_TRUE(VoScene::ShowPopup(VoPurchaseItemPopupHandler::kPopupName, VariantArray{id, price},
                                       [this](const Variant& answer) { result = answer; }));
        StepWhile([] { return VoScene::IsPopupShowing(); });
    }
    static void TapButton(const engine::Component* button) {
        TapFresh(button->transform());
        StepWhile([] { return VoScene::IsPopupClosing() || VoScene::IsPopupShowing(); });
    }
    // The answer once the popup has closed, "open" before.
    std::string Answer() const {
        if (!result) {
            return "open";
        }
        if (!result->Is<ExchangeType>()) {
            return "not an ExchangeType";
        }
        switch (result->Get<ExchangeType>()) {
        case ExchangeType::None:
            return "None";
        case ExchangeType::Coin:
            return "Coin";
        case ExchangeType::Ad:
            return "Ad";
        }
        return "?";
    }
    static std::string Top() {
        engine::GameObject* top = VoScene::CurrentPopup();
        return top != nullptr ? top->name() : "";
    }

    VoPurchaseItemPopupHandler* popup = nullptr;
    playtest::RecordingPopup* store = nullptr;
    std::optional<Variant> result;
};

TEST_F(VoPurchaseItemPopupHandlerTest, ShowsTheBoostersPictureDescriptionAndPrice) {
    struct Case {
        const char* id;
        int price;
        const char* picture;
        const char* description;
    };
    const Case cases[] = {
        {"hint", 15, "icon_props_hint", "IT SHOWS A PAIR OF TILES!"},
        {"shuffle", 70, "icon_props_shuffle", "IT SHUFFLES\nTILES INSTANTLY!"},
        {"bomb", 100, "icon_props_bomb", "IT REMOVES THREE RANDOM\nPAIRS OF TILES!"},
        {"timer", 50, "icon_props_timer", "IT ADDS 30 SECONDS!"},
        {"coin", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        VoKWSoundHelper::Reset();
        OpenFor(c.id, c.price);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
        EXPECT_EQ(popup->itemName, c.id);
        EXPECT_EQ(popup->itemPrice, c.price);
        EXPECT_EQ(popup->itemImage->spriteName(), c.picture);
        EXPECT_EQ(popup->itemDescText->text(), c.description);
        EXPECT_EQ(popup->itemPriceText->text(), std::to_string(c.price));
        TapButton(popup->closeBtn.Get());
        EXPECT_EQ(Answer(), "None");
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoPurchaseItemPopupHandlerTest, CoinsAnswerCoinWithoutSpendingOrOpenTheStoreWhenShort) {
    SetCoins(70);
    OpenFor("shuffle", 70);
    TapButton(popup->purchaseBtn.Get());
    EXPECT_EQ(Answer(), "Coin");
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_buy"));
    EXPECT_EQ(VoCoinManager::Amount(), 70); // the play scene spends them

    OpenFor("bomb", 80);
    TapButton(popup->purchaseBtn.Get());
    EXPECT_EQ(Answer(), "open");
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    EXPECT_EQ(Top(), "StorePopup");
    EXPECT_TRUE(VoScene::IsPopupOpen(VoPurchaseItemPopupHandler::kPopupName));
    // Back from the store with enough coins.
    ASSERT_TRUE(VoScene::ClosePopup("StorePopup"));
    StepWhile([] { return VoScene::IsPopupClosing(); });
    SetCoins(80);
    TapButton(popup->purchaseBtn.Get());
    EXPECT_EQ(Answer(), "Coin");

    // An advertisement: with videos off by the build the reward comes at once.
    OpenFor("hint", 15);
    TapButton(popup->adBtn.Get());
    EXPECT_EQ(Answer(), "Ad");
    EXPECT_EQ(VoCoinManager::Amount(), 80);
}

TEST_F(VoPurchaseItemPopupHandlerTest, AVideoRewardClosesThePopupOnlyWhileItIsOnTopAndStillOpen) {
    economytest::StartLateRewardAds(1.0f);
    ASSERT_FALSE(HasFatalFailure());

    // The reward comes while the store lies over the popup: the popup closes once it is on top again.
    OpenFor("timer", 50);
    popup->OnClickAd();
    VoScene::ShowPopup("StorePopup");
    Seconds(1.5);
    EXPECT_EQ(Answer(), "open");
    EXPECT_EQ(Top(), "StorePopup");
    ASSERT_TRUE(VoScene::ClosePopup("StorePopup"));
    Seconds(1.0);
    EXPECT_EQ(Answer(), "Ad");
    EXPECT_FALSE(VoScene::IsPopupOpen());

    // Closed before the reward came: the late reward closes nothing, not the store opened since.
    OpenFor("timer", 50);
    popup->OnClickAd();
    popup->OnClickClose();
    StepWhile([] { return VoScene::IsPopupClosing(); });
    EXPECT_EQ(Answer(), "None");
    VoScene::ShowPopup("StorePopup");
    Seconds(2.0);
    EXPECT_EQ(Answer(), "None");
    EXPECT_EQ(Top(), "StorePopup");
    ASSERT_TRUE(VoScene::ClosePopup("StorePopup"));
    Seconds(1.0);

    // A video closed before its reward keeps the popup open.
    engine::AdNetwork::Script unearned;
    unearned.showSeconds = 1.0f;
    unearned.earn = engine::AdNetwork::Script::Earn::Never;
    engine::AdNetwork::SetScripted(engine::AdKind::Rewarded, unearned);
    OpenFor("bomb", 60);
    popup->OnClickAd();
    Seconds(2.0);
    EXPECT_EQ(Answer(), "open");
    EXPECT_TRUE(VoScene::IsPopupOpen(VoPurchaseItemPopupHandler::kPopupName));
}

} // namespace
