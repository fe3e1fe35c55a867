#pragma once
// The three show-request loaders (rewarded video, rewarded interstitial, interstitial) over the scripted service:
// the wrapper fixture plus the shared message box, a fresh rewarded-interstitial loader, one uniform handle per
// loader for the tables that all three share, and time stepped in frames of 1/30 s.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Test.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "platform/VAZizAdLoadIntsRewarded.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/MsgBoxPopupLayout.h"
#include "scene_framework/VoMsgBoxPopupHandler.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/UIDFloatingMsg.h"
#include "tests/platform/AdWrapperFixture.h"

// One loader seen through what the three have in common.
struct ShowLoader {
    const char* name;
    engine::AdKind kind;
    // The English display name at the head of its toasts.
    std::string nameEn;
    // The stored switch that turns this kind off.
    const char* removeKey;
    std::function<VAZizAdLoadBase&()> loader;
    std::function<void(std::function<void()>)> showMobAd;
    std::function<void()> resetInstance;
    // The ad object the loader holds, or null.
    std::function<engine::AdSender()> heldAd;
};

template <class T>
ShowLoader MakeShowLoader(const char* name, engine::AdKind kind, std::string nameEn, const char* removeKey,
                          std::function<engine::AdSender(T&)> heldAd) {
    return {name,
            kind,
            std::move(nameEn),
            removeKey,
            []() -> VAZizAdLoadBase& { return T::Instance(); },
            [](std::function<void()> action) { T::Instance().ShowMobAd(std::move(action)); },
            [] { T::ResetInstance(); },
            [heldAd] { return heldAd(T::Instance()); }};
}

inline std::vector<ShowLoader> ShowLoaders() {
    using namespace GoogleMobAds;
    return {
        MakeShowLoader<VAZizAdLoadRewarded>("rewarded", engine::AdKind::Rewarded, "Rewarded", "remove_ad_reward",
                                            [](VAZizAdLoadRewarded& l) { return engine::AdSender(l.RewardedAd()); }),
        MakeShowLoader<VAZizAdLoadIntsRewarded>(
            "rewarded interstitial", engine::AdKind::RewardedInterstitial, "InterstitialRewarded",
            "remove_ad_reward_inst",
            [](VAZizAdLoadIntsRewarded& l) { return engine::AdSender(l.RewardedInterstitialAd()); }),
        MakeShowLoader<VAZizAdLoadInterstitial>(
            "interstitial", engine::AdKind::Interstitial, "Interstitial", "remove_ad_inst",
            [](VAZizAdLoadInterstitial& l) { return engine::AdSender(l.InterstitialAd()); }),
    };
}

class AdLoaderFixture : public AdWrapperFixture {
protected:
    void SetUp() override {
        AdWrapperFixture::SetUp();
        BuildBox();
    }
    void ResetLoaderCase() {
        ResetCase();
        BuildBox();
    }

    // The shared message box, where the loaders' boxes open.
    void BuildBox() {
        engine::GameObject* popupRoot = engine::GameObject::Create(VoScene::kPopupRoot);
        engine::GameObject::Create(VoScene::kGameSceneRoot);
        engine::GameObject::Create(VoScene::kOverlayRoot);
        engine::GameObject* box = BuildMsgBoxPopup(popupRoot->transform(), 12);
        VoScene::RegistPopup(box);
        boxHandler = box->GetComponent<VoMsgBoxPopupHandler>();
    }
    // The text of the open message box, "" when none is open.
    std::string BoxText() const {
        return VoScene::IsPopupOpen(VoMsgBoxPopupHandler::kPopupName) ? boxHandler->msgBoxInfo.strDesc : "";
    }
    void PressBoxOk() {
        for (int i = 0; i < 120 && VoScene::IsPopupShowing(); ++i)
            engine::Engine::Step(1);
        boxHandler->OnClickSure();
        for (int i = 0; i < 120 && (VoScene::IsPopupOpen() || VoScene::IsPopupClosing()); ++i)
            engine::Engine::Step(1);
    }

    static int FramesOf(double seconds) { return static_cast<int>(std::lround(seconds * 30.0)); }
    static void Wait(double seconds) { engine::Engine::Step(FramesOf(seconds)); }

    static engine::AdNetwork::Script ScriptWith(std::function<void(engine::AdNetwork::Script&)> edit = {}) {
        engine::AdNetwork::Script script;
        if (edit)
            edit(script);
        return script;
    }

    VoMsgBoxPopupHandler* boxHandler = nullptr;
};
