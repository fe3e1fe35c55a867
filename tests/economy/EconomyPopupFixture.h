#pragma once
// The play fixture with what the economy's popups need: a still current scene, sounds from the shipped clips and a
// wallet. The popup is built by the test before Start() enters the scene (which registers it).
#include "tests/play/PlayFixture.h"

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "engine/audio/Audio.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/IGameScene.h"
#include "scene_framework/SceneMemberLayout.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace economytest {

class StillScene : public engine::Behaviour, public IGameScene {
public:
    StillScene() {
        AnswerMessage("DoDataExchange", &StillScene::DoDataExchange);
        AnswerMessage("OnEnterScene", &StillScene::OnEnterScene);
        AnswerMessage("OnLeaveScene", &StillScene::OnLeaveScene);
    }
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant&) override {}
    void OnLeaveScene() override {}
};

class EconomyPopupFixture : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        Kelpwise::Wallet::ResetForTests();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        BuildSceneMember("Main", gameRoot->transform(), 8).member->AddComponent<StillScene>();
    }
    void TearDown() override {
        wallet.reset();
        Kelpwise::Wallet::ResetForTests();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }
    static void Start() { VoScene::ChangeTo("Main"); }
    static void StepWhile(const std::function<bool()>& busy) {
        for (int i = 0; i < 200 && busy(); ++i)
            engine::Engine::Step();
    }
    // Opens the popup and lets its show end; its answer lands in `answer` once it closes.
    void Open(const char* name, const engine::Variant& param = {}) {
        answer.reset();
        ASSERT_TRUE(
            VoScene::ShowPopup(name, param, [this](const engine::Variant& result) { answer = result.ToString(); }));
        StepWhile([] { return VoScene::IsPopupShowing(); });
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    std::optional<std::string> answer;
};

} // namespace economytest
