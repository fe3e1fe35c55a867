#pragma once
// A clean engine, input and screen per test; cameras and tappable objects built in code; a trace of what the tap
// items report; the warning and error lines of the log.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/TapItem.h"
#include "engine/input/TapRouter.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace inputtest {

class InputTest : public ::testing::Test {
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
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Graphics::Reset();
        engine::Log::Reset();
    }

    // An orthographic design camera at (0, 0, -10): the screen centre (360, 640) looks at the world origin and
    // one world unit is 100 pixels.
    static engine::Camera* MakeCamera(const std::string& name, float depth,
                                      std::uint64_t cullingMask = engine::Camera::kAllLayers) {
        auto* camera = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera->SetDepth(depth);
        camera->SetCullingMask(cullingMask);
        return camera;
    }
    static engine::Vector2 ScreenAt(float worldX, float worldY) {
        return {360.0f + 100.0f * worldX, 640.0f + 100.0f * worldY};
    }

    // A box collider of `size` at `position`, on `layer`, with a tap item whose reports go to the trace as
    // "<name> press", "<name> release", ...
    engine::TapItem* MakeItem(const std::string& name, engine::Vector3 position, engine::Vector3 size = {1, 1, 0},
                              int layer = 0) {
        engine::GameObject* object = MakeBox(name, position, size, layer);
        auto* item = object->AddComponent<engine::TapItem>();
        Watch(item, name);
        return item;
    }
    static engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                       int layer = 0) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->SetLayer(layer);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        return object;
    }
    void Watch(engine::TapItem* item, const std::string& name) {
        Record(item, item->onPress, name, "press");
        Record(item, item->onRelease, name, "release");
        Record(item, item->onClick, name, "click");
    }
    void WatchHover(engine::TapItem* item, const std::string& name) {
        Record(item, item->onMouseEnter, name, "enter");
        Record(item, item->onMouseOver, name, "over");
        Record(item, item->onMouseExit, name, "exit");
    }
    void Record(engine::TapItem* item, engine::Event<engine::TapItem*>& event, const std::string& name,
                const std::string& what) {
        event +=
            engine::Delegate<engine::TapItem*>::Bind(item, what, [this, item, name, what](engine::TapItem* sender) {
                EXPECT_EQ(sender, item);
                trace.push_back(name + " " + what);
            });
    }

    // A finger down and up at a point, one frame each.
    static void Tap(engine::Vector2 point) {
        engine::Input::FeedTouch(0, point, engine::PointerPhase::Down);
        engine::Engine::Step();
        engine::Input::FeedTouch(0, point, engine::PointerPhase::Up);
        engine::Engine::Step();
    }

    std::vector<std::string> trace;
    std::vector<std::string> errors;
};

} // namespace inputtest
