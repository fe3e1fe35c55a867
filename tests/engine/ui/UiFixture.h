#pragma once
// A clean engine, input and screen per test, one orthographic design camera, boxes built in code, pointer
// helpers that step one frame per event, and a trace that event recorders write to.
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

using Strings = std::vector<std::string>;

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) {
                errors.emplace_back(text);
            }
        });
        camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Graphics::Reset();
        engine::Log::Reset();
    }

    // The camera at (0, 0, -10) shows the world origin at the screen centre (360, 640), 100 pixels a unit.
    static engine::Vector2 ScreenAt(float worldX, float worldY) {
        return {360.0f + 100.0f * worldX, 640.0f + 100.0f * worldY};
    }
    static engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        return object;
    }

    // One finger event, then one frame.
    static void Touch(int finger, engine::Vector2 point, engine::PointerPhase phase) {
        engine::Input::FeedTouch(finger, point, phase);
        engine::Engine::Step();
    }
    static void TapAt(engine::Vector2 point) {
        Touch(0, point, engine::PointerPhase::Down);
        Touch(0, point, engine::PointerPhase::Up);
    }

    // A handler that writes `text` to the trace, bound to `receiver`'s life.
    template <class Arg, class Receiver> engine::Delegate<Arg> Recorder(Receiver* receiver, std::string text) {
        return engine::Delegate<Arg>::Bind(receiver, text, [this, text](Arg) { trace.push_back(text); });
    }

    engine::Camera* camera = nullptr;
    Strings trace;
    Strings errors;
};

} // namespace uitest
