#pragma once
// The play fixture with what the popups around a level need: a quiet current scene, sounds from the shipped clips,
// a wallet, the mission-cell pool, and popups opened the way the play scene opens them, their answers recorded.
// Popups of other screens are stood in for by a member that records how it was opened.
#include "board_view/HudLayout.h"
#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "economy/VoHeartManager.h"
#include "engine/audio/Audio.h"
#include "engine/render/TextMesh.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "scene_framework/IPopupWnd.h"
#include "scene_framework/SceneMemberLayout.h"
#include "tests/economy/EconomyPopupFixture.h"
#include "tests/play/PlayFixture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace playtest {

// A current scene that does nothing.
using QuietPlayScene = economytest::StillScene;

// A stand-in popup: notes each parameter it is opened with.
class RecordingPopup : public engine::Behaviour, public IPopupWnd {
public:
    RecordingPopup() {
        AnswerMessage("DoDataExchange", &RecordingPopup::DoDataExchange);
        AnswerMessage("OnEnterPopup", &RecordingPopup::OnEnterPopup);
        AnswerMessage("OnLeavePopup", &RecordingPopup::OnLeavePopup);
    }
    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override { params.push_back(param.ToString()); }
    void OnLeavePopup() override {}
    std::vector<std::string> params;
};

class ResultPopupFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        Kelpwise::Wallet::ResetForTests();
        VoHeartManager::ResetStatics();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        RegisterHudTemplates();
        hearts = engine::GameObject::Create("Managers")->AddComponent<VoHeartManager>();
        SceneMember scene = BuildSceneMember("PlayScene", gameRoot->transform(), 8);
        scene.member->AddComponent<QuietPlayScene>();
    }
    // Enters the scene, which registers every member built so far.
    static void Start() { VoScene::ChangeTo("PlayScene"); }
    void TearDown() override {
        VoKWPool::ResetInstance();
        VoHeartManager::ResetInstance();
        GoogleMobAds::VAZizAdLoadInterstitial::ResetInstance();
        wallet.reset();
        Kelpwise::Wallet::ResetForTests();
        VoHeartManager::ResetStatics();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }

    static void SetItem(const char* id, int count) {
        Kelpwise::Wallet::Gain(id, count - Kelpwise::Wallet::GetItemCount(id));
    }
    RecordingPopup* StandIn(const char* name, int layer = 20) {
        return BuildSceneMember(name, popupRoot->transform(), layer).member->AddComponent<RecordingPopup>();
    }
    static void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i)
            engine::Engine::Step();
    }
    // Opens the popup and lets its show end; its answer is kept in `answer` once it closes.
    void Open(const char* name, const engine::Variant& param = {}) {
        answer.reset();
        ASSERT_TRUE(
            VoScene::ShowPopup(name, param, [this](const engine::Variant& result) { answer = result.ToString(); }));
        StepUntil([] { return !VoScene::IsPopupShowing(); });
    }
    static void FinishClose() {
        StepUntil([] { return !VoScene::IsPopupClosing(); });
    }
    // A tap on the object at its place on the screen, then the close (if any) runs out.
    static void TapOn(engine::Transform* target) {
        ASSERT_NE(target, nullptr);
        Tap(DesignScreen(target->position()));
        FinishClose();
        StepUntil([] { return !VoScene::IsPopupShowing(); });
    }
    static bool Shown(engine::Transform* member, const char* path) {
        engine::Transform* t = member->Find(path);
        return t != nullptr && t->gameObject()->activeInHierarchy();
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    VoHeartManager* hearts = nullptr;
    std::optional<std::string> answer;
};

} // namespace playtest
