// The store popup over a scene, with a wallet.
#include "tests/play/PlayFixture.h"

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "economy/StorePopupLayout.h"
#include "economy/VoCoinManager.h"
#include "economy/VoStorePopupHandler.h"
#include "engine/audio/Audio.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/IGameScene.h"
#include "scene_framework/SceneMemberLayout.h"

#include <memory>
#include <optional>
#include <string>

namespace {

class ShopScene : public engine::Behaviour, public IGameScene {
public:
    ShopScene() {
        AnswerMessage("DoDataExchange", &ShopScene::DoDataExchange);
        AnswerMessage("OnEnterScene", &ShopScene::OnEnterScene);
        AnswerMessage("OnLeaveScene", &ShopScene::OnLeaveScene);
    }
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant&) override {}
    void OnLeaveScene() override {}
};

class VoStorePopupHandlerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        Kelpwise::Wallet::ResetForTests();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
        BuildSceneMember("Main", gameRoot->transform(), 8).member->AddComponent<ShopScene>();
        popup = BuildStorePopup(popupRoot->transform(), 13);
        VoScene::ChangeTo("Main");
    }
    void TearDown() override {
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        wallet.reset();
        Kelpwise::Wallet::ResetForTests();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }
    static void StepWhile(bool (*busy)()) {
        for (int i = 0; i < 200 && busy(); ++i)
            engine::Engine::Step();
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    VoStorePopupHandler* popup = nullptr;
};

TEST_F(VoStorePopupHandlerTest, ShowsTheCoinsOfEachOpeningAndClosesWithNullTakingNothing) {
    struct Case {
        int coins;
        const char* shown;
    };
    for (const Case c : {Case{0, "0"}, Case{12345, "12,345"}}) {
        Kelpwise::Wallet::Gain("coin", c.coins - Kelpwise::Wallet::GetItemCount("coin"));
        std::optional<std::string> answer;
        ASSERT_TRUE(VoScene::ShowPopup(VoStorePopupHandler::kPopupName, {},
                                       [&answer](const engine::Variant& result) { answer = result.ToString(); }));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
        // Ignored while the popup comes in.
        popup->OnClickClose();
        StepWhile(&VoScene::IsPopupShowing);
        EXPECT_TRUE(VoScene::IsPopupOpen(VoStorePopupHandler::kPopupName));
        EXPECT_EQ(popup->coinText->text(), c.shown);

        Tap(DesignScreen(popup->transform()->Find("panel")->Find("btnClose")->position()));
        StepWhile(&VoScene::IsPopupClosing);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
        EXPECT_EQ(answer.value_or("<open>"), "");
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), c.coins);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
