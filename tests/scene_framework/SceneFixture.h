#pragma once
// A clean engine, input, preference store and scene manager per test, the three roots built in code with recording
// handlers, a movement that holds a popup until the test lets it go, and the warning and error lines of the log.
//
// Every member sits at the origin with its own layer: a "cam" child (a camera at z -10 drawing that layer only),
// a "curtain" child (a box collider at z -1, in front of the contents) and a tappable "button" (a unit box at the
// origin whose clicks go to the trace as "<member> click").
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/TapItem.h"
#include "engine/input/TapRouter.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "foundation/ZendaCoroutine.h"
#include "scene_framework/IAnimationHandler.h"
#include "scene_framework/IGameScene.h"
#include "scene_framework/IPopupWnd.h"
#include "scene_framework/IUIOverlay.h"
#include "scene_framework/VoScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenetest {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// A parameter as the trace shows it: a member object reads as its name.
inline std::string Show(const engine::Variant& v) {
    return v.ToString();
}

template <class Self> class RecordingBase : public engine::Behaviour {
protected:
    void Note(std::string message) { Trace().push_back(name() + ":" + std::move(message)); }
    // Each handler records its kind's messages "<member>:<message>[:<param>]", and the optional ones too.
    void RegisterOptional() {
        AnswerMessage("OnWillLeaveScene", &Self::OnWillLeaveScene);
        AnswerMessage("OnDidEnterScene", &Self::OnDidEnterScene);
        AnswerMessage("OnWillLeavePopup", &Self::OnWillLeavePopup);
        AnswerMessage("OnDidEnterPopup", &Self::OnDidEnterPopup);
        AnswerMessage("OnEscape", &Self::OnEscape);
        AnswerMessage("Ping", &Self::Ping);
    }

public:
    void OnWillLeaveScene() { Note("OnWillLeaveScene"); }
    void OnDidEnterScene() { Note("OnDidEnterScene"); }
    void OnWillLeavePopup() { Note("OnWillLeavePopup"); }
    void OnDidEnterPopup() { Note("OnDidEnterPopup"); }
    void OnEscape() { Note("OnEscape"); }
    void Ping(const engine::Variant& arg) { Note("Ping:" + Show(arg)); }
};

class SceneHandler : public RecordingBase<SceneHandler>, public IGameScene {
public:
    SceneHandler() {
        RegisterOptional();
        AnswerMessage("DoDataExchange", &SceneHandler::DoDataExchange);
        AnswerMessage("OnEnterScene", &SceneHandler::OnEnterScene);
        AnswerMessage("OnLeaveScene", &SceneHandler::OnLeaveScene);
    }
    void DoDataExchange() override { Note("DoDataExchange"); }
    void OnEnterScene(const engine::Variant& param) override { Note("OnEnterScene:" + Show(param)); }
    void OnLeaveScene() override { Note("OnLeaveScene"); }
};

class PopupHandler : public RecordingBase<PopupHandler>, public IPopupWnd {
public:
    PopupHandler() {
        RegisterOptional();
        AnswerMessage("DoDataExchange", &PopupHandler::DoDataExchange);
        AnswerMessage("OnEnterPopup", &PopupHandler::OnEnterPopup);
        AnswerMessage("OnLeavePopup", &PopupHandler::OnLeavePopup);
    }
    void DoDataExchange() override { Note("DoDataExchange"); }
    void OnEnterPopup(const engine::Variant& param) override { Note("OnEnterPopup:" + Show(param)); }
    void OnLeavePopup() override { Note("OnLeavePopup"); }
};

class OverlayHandler : public RecordingBase<OverlayHandler>, public IUIOverlay {
public:
    OverlayHandler() {
        RegisterOptional();
        AnswerMessage("DoDataExchange", &OverlayHandler::DoDataExchange);
        AnswerMessage("OnEnterUIOveray", &OverlayHandler::OnEnterUIOveray);
        AnswerMessage("OnLeaveUIOveray", &OverlayHandler::OnLeaveUIOveray);
    }
    void DoDataExchange() override { Note("DoDataExchange"); }
    void OnEnterUIOveray(const engine::Variant& param) override { Note("OnEnterUIOveray:" + Show(param)); }
    void OnLeaveUIOveray() override { Note("OnLeaveUIOveray"); }
};

// A movement that lasts until the test lets it go: each movement notes its start and end.
class HeldAnimation : public engine::Behaviour, public IAnimationHandler {
public:
    engine::Routine CoShowAnimation() override { return Hold("show"); }
    engine::Routine CoHideAnimation() override { return Hold("hide"); }
    bool held = true;

private:
    engine::Routine Hold(std::string what) {
        Trace().push_back(name() + ":" + what + " starts");
        held = true;
        co_await engine::WaitWhile([this] { return held; });
        Trace().push_back(name() + ":" + what + " ends");
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::PreferenceStore::ResetInstance();
        EventManager::Reset();
        AppConfig::Reset();
        ZendaCoroutine::ResetInstance();
        VoScene::Reset();
        Trace().clear();
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) {
                problems.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        VoScene::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Graphics::Reset();
        engine::PreferenceStore::ResetInstance();
        EventManager::Reset();
        engine::Log::Reset();
        Trace().clear();
    }

    // The three roots, in the order the manager looks for them.
    void MakeRoots() {
        gameRoot = engine::GameObject::Create(VoScene::kGameSceneRoot);
        popupRoot = engine::GameObject::Create(VoScene::kPopupRoot);
        overlayRoot = engine::GameObject::Create(VoScene::kOverlayRoot);
    }
    template <class Handler>
    engine::GameObject* MakeMember(engine::GameObject* root, const std::string& name, float cameraDepth) {
        const int layer = nextLayer_++;
        engine::GameObject* member = engine::GameObject::Create(name, root->transform());
        member->SetLayer(layer);
        member->AddComponent<Handler>();
        auto* cam = engine::GameObject::Create("cam", member->transform())->AddComponent<engine::Camera>();
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        cam->SetDepth(cameraDepth);
        cam->SetCullingMask(engine::Camera::LayerBit(layer));
        cam->SetClearFlags(engine::CameraClearFlags::Depth);
        engine::GameObject* curtain = engine::GameObject::Create("curtain", member->transform());
        curtain->SetLayer(layer);
        curtain->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
        curtain->AddComponent<engine::BoxCollider>()->SetSize({0.0f, 0.0f, 0.0f});
        engine::GameObject* button = engine::GameObject::Create("button", member->transform());
        button->SetLayer(layer);
        button->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 0.0f});
        auto* tap = button->AddComponent<engine::TapItem>();
        tap->onClick += engine::Delegate<engine::TapItem*>::Bind(
            tap, "click", [name](engine::TapItem*) { Trace().push_back(name + " click"); });
        return member;
    }
    engine::GameObject* Scene(const std::string& name, float depth = 0.0f) {
        return MakeMember<SceneHandler>(gameRoot, name, depth);
    }
    engine::GameObject* Popup(const std::string& name) { return MakeMember<PopupHandler>(popupRoot, name, 0.0f); }
    engine::GameObject* Overlay(const std::string& name, float depth = 1.0f) {
        return MakeMember<OverlayHandler>(overlayRoot, name, depth);
    }
    // A member by name under its root, before or after registration.
    static engine::GameObject* Child(engine::GameObject* root, const char* name) {
        engine::Transform* t = root->transform()->Find(name);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    HeldAnimation* Animate(const char* popup) { return Child(popupRoot, popup)->AddComponent<HeldAnimation>(); }

    static bool CurtainOn(const char* member) {
        engine::GameObject* object = VoScene::FindScene(member);
        object = object != nullptr ? object : VoScene::FindPopup(member);
        object = object != nullptr ? object : VoScene::FindOverlay(member);
        engine::GameObject* curtain = VoScene::GetCurtain(object);
        return curtain != nullptr && curtain->activeSelf();
    }
    static float Depth(const char* popup) { return VoScene::GetCamera(VoScene::FindPopup(popup))->depth(); }

    // A finger down and up at the screen centre (the buttons' place), one frame each.
    static void TapCentre() {
        engine::Input::FeedTouch(0, {360.0f, 640.0f}, engine::PointerPhase::Down);
        engine::Engine::Step();
        engine::Input::FeedTouch(0, {360.0f, 640.0f}, engine::PointerPhase::Up);
        engine::Engine::Step();
    }
    // The trace from `from` on, then cleared.
    static std::vector<std::string> Take() {
        std::vector<std::string> taken = Trace();
        Trace().clear();
        return taken;
    }
    bool Logged(const std::string& text) const {
        for (const std::string& p : problems) {
            if (p.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::GameObject* gameRoot = nullptr;
    engine::GameObject* popupRoot = nullptr;
    engine::GameObject* overlayRoot = nullptr;
    std::vector<std::string> problems;

private:
    int nextLayer_ = 8;
};

} // namespace scenetest
