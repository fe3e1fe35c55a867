// The store popup over a scene, with a wallet.
#include "tests/economy/EconomyPopupFixture.h"

#include "economy/StorePopupLayout.h"
#include "economy/VoCoinManager.h"
#include "economy/VoStorePopupHandler.h"

namespace {

class VoStorePopupHandlerTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
        popup = BuildStorePopup(popupRoot->transform(), 13);
        Start();
    }
    void TearDown() override {
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        EconomyPopupFixture::TearDown();
    }

    VoStorePopupHandler* popup = nullptr;
};

TEST_F(VoStorePopupHandlerTest, ShowsTheCoinsOfEachOpeningAndClosesWithNullTakingNothing) {
    struct Case {
        int coins;
        const char* shown;
    };
    for (const Case c : {Case{0, "0"}, Case{12345, "12,345"}}) {
        Kelpwise::Wallet::Gain("coin", c.coins - Kelpwise::Wallet::GetItemCount("coin"));
        answer.reset();
        ASSERT_TRUE(VoScene::ShowPopup(VoStorePopupHandler::kPopupName, {},
                                       [this](const engine::Variant& result) { answer = result.ToString(); }));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
        // Ignored while the popup comes in.
        popup->OnClickClose();
        StepWhile([] { return VoScene::IsPopupShowing(); });
        EXPECT_TRUE(VoScene::IsPopupOpen(VoStorePopupHandler::kPopupName));
        EXPECT_EQ(popup->coinText->text(), c.shown);

        Tap(DesignScreen(popup->transform()->Find("panel")->Find("btnClose")->position()));
        StepWhile([] { return VoScene::IsPopupClosing(); });
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
        EXPECT_EQ(answer.value_or("<open>"), "");
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), c.coins);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
