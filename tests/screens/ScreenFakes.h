#pragma once
// Stand-ins for the screens the least-form scenes lead to: a scene or popup member that records each entry with its
// parameter as text ("<name>:<param>"), and a popup that closes itself with a chosen answer.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Variant.h"
#include "scene_framework/IGameScene.h"
#include "scene_framework/IPopupWnd.h"
#include "scene_framework/SceneMemberLayout.h"

#include <string>
#include <vector>

namespace screentest {

// A parameter as text: arrays as {a,b}, everything else by its display text, none as "-".
inline std::string Show(const engine::Variant& v) {
    if (const engine::VariantArray* array = v.GetArray()) {
        std::string out = "{";
        for (std::size_t i = 0; i < array->size(); ++i) {
            out += (i > 0 ? "," : "") + Show((*array)[i]);
        }
        return out + "}";
    }
    if (v.IsObject()) {
        return "member";
    }
    return v.IsNone() ? "-" : v.ToString();
}

class FakeScene : public engine::Behaviour, public IGameScene {
public:
    FakeScene() {
        AnswerMessage("DoDataExchange", &FakeScene::DoDataExchange);
        AnswerMessage("OnEnterScene", &FakeScene::OnEnterScene);
        AnswerMessage("OnLeaveScene", &FakeScene::OnLeaveScene);
    }
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant& param) override { trace->push_back(name() + ":" + Show(param)); }
    void OnLeaveScene() override {}
    std::vector<std::string>* trace = nullptr;
};

class FakePopup : public engine::Behaviour, public IPopupWnd {
public:
    FakePopup() {
        AnswerMessage("DoDataExchange", &FakePopup::DoDataExchange);
        AnswerMessage("OnEnterPopup", &FakePopup::OnEnterPopup);
        AnswerMessage("OnLeavePopup", &FakePopup::OnLeavePopup);
    }
    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override { trace->push_back(name() + ":" + Show(param)); }
    void OnLeavePopup() override {}
    std::vector<std::string>* trace = nullptr;
};

template <class T>
T* AddFake(const std::string& name, engine::GameObject* root, int layer, std::vector<std::string>& trace) {
    SceneMember built = BuildSceneMember(name, root->transform(), layer);
    T* fake = built.member->AddComponent<T>();
    fake->trace = &trace;
    return fake;
}

} // namespace screentest
