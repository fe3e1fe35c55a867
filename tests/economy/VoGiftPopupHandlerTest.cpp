// The gift popup over a scene: what each presentation and gift lays out, the reading of short or mistyped
// parameters, and what its three buttons do.
#include "tests/economy/GiftFixture.h"

#include "economy/GiftPopupLayout.h"
#include "economy/VoGiftPopupHandler.h"
#include "engine/core/Delegate.h"

namespace {

using engine::Variant;
using engine::VariantArray;

class VoGiftPopupHandlerTest : public economytest::GiftFixture {
protected:
    void SetUp() override {
        GiftFixture::SetUp();
        VoGiftPopupHandler::ResetStatics();
        popup = BuildGiftPopup(popupRoot->transform(), 13);
        Start();
        VoGiftPopupHandler::onClickReward +=
            engine::Delegate<>::Bind(popupRoot, "CountReward", [this] { ++rewardClicks; });
    }
    void TearDown() override {
        VoGiftPopupHandler::ResetStatics();
        GiftFixture::TearDown();
    }
    static std::string On(const engine::Ref<engine::GameObject>& object, const char* name) {
        return object->activeSelf() ? name : "";
    }
    // Title | text | decoration | buttons shown | gift group with its picture and amount.
    std::string Shown() const {
        std::string text = popup->text->text();
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n'))
            text.replace(at, 1, "/");
        return popup->title->text() + " | " + text + " | " + On(popup->decoration, "deco") + " | " +
               On(popup->closeBtn, "close ") + On(popup->rewardBtn, "reward ") + On(popup->getBtn, "get ") + "| " +
               On(popup->heartGroup, "heart") +
               (popup->itemGroup->activeSelf()
                    ? "item " + popup->itemImage->spriteName() + " " + popup->itemAmount->text()
                    : std::string());
    }
    void Close() {
        StepWhile([] { return VoScene::IsPopupClosing(); });
    }

    VoGiftPopupHandler* popup = nullptr;
    int rewardClicks = 0;
};

TEST_F(VoGiftPopupHandlerTest, LaysOutThePresentationAndTheGift) {
    const char* const gift = "Tobbin's Gift! | Thank you for helping me!/Here is a little gift. | deco | ";
    const char* const clear = "Package Clear! | Congratulations!/Challenge next package! |  | ";
    const char* const last = "Package Clear! | Completed all the packages!/Please wait new package. |  | ";
    struct Case {
        const char* what;
        Variant param;
        std::string shown;
    };
    // Each case opens over what the one before it left.
    const Case cases[] = {
        {"gift of coins", VariantArray{"gift", "coin", 100}, gift + std::string("close reward | item coin_1350 x100")},
        {"pack clear", VariantArray{"clear", "hint", 1}, clear + std::string("get | item image_hint x1")},
        {"last pack, heart", VariantArray{"last", "heart", 1}, last + std::string("get | heart")},
        {"a heart gift is taken with get", VariantArray{"gift", "heart", 1}, gift + std::string("get | heart")},
        {"booster gift", VariantArray{"gift", "bomb", 2}, gift + std::string("close reward | item image_bomb x2")},
        // Missing and mistyped elements read as "" and 0: no presentation, and a gift without a picture.
        {"unknown presentation", VariantArray{"other", "timer", 3},
         gift + std::string("close reward | item image_timer x3")},
        {"presentation only", VariantArray{"clear"}, clear + std::string("get | item image_timer x0")},
        {"mistyped", VariantArray{7, 5, "x"}, clear + std::string("get | item image_timer x0")},
        {"none", Variant(), clear + std::string("get | item image_timer x0")},
    };
    for (const Case& c : cases) {
        Open(VoGiftPopupHandler::kPopupName, c.param);
        EXPECT_EQ(Shown(), c.shown) << c.what;
        ASSERT_TRUE(VoScene::ClosePopup(VoGiftPopupHandler::kPopupName));
        Close();
    }
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_gift"));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoGiftPopupHandlerTest, GetGrantsOnlyTheHeartGiftAndRewardRaisesItsEventOnce) {
    // Get on a heart gift: the one-hour gift of pack 0, level 15, once however often it is tapped.
    Open(VoGiftPopupHandler::kPopupName, VariantArray{"gift", "heart", 1});
    popup->OnClickGet();
    popup->OnClickGet();
    popup->OnClickClose();
    Close();
    EXPECT_EQ(answer.value_or("<open>"), "");
    EXPECT_NEAR(VoHeartManager::Instance()->RemainUnlimitedTime(), 3600.0f, 1.0f);
    EXPECT_TRUE(VoGiftManager::IsGiftReceived(0, 15));

    // Get on any other gift grants nothing.
    Open(VoGiftPopupHandler::kPopupName, VariantArray{"clear", "coin", 100});
    popup->OnClickGet();
    Close();
    EXPECT_EQ(answer.value_or("<open>"), "");
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), 0);
    EXPECT_NEAR(VoHeartManager::Instance()->RemainUnlimitedTime(), 3600.0f, 1.0f);

    // Reward closes with null and raises the event, once for a double tap; taps during the show do nothing.
    ASSERT_TRUE(VoScene::ShowPopup(VoGiftPopupHandler::kPopupName, VariantArray{"gift", "coin", 100},
                                   [this](const Variant& result) { answer = result.ToString(); }));
    popup->OnClickReward();
    popup->OnClickClose();
    EXPECT_EQ(rewardClicks, 0);
    StepWhile([] { return VoScene::IsPopupShowing(); });
    popup->OnClickReward();
    popup->OnClickReward();
    Close();
    EXPECT_EQ(rewardClicks, 1);
    EXPECT_EQ(answer.value_or("<open>"), "");
    EXPECT_FALSE(VoScene::IsPopupOpen());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
