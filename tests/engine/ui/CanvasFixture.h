#pragma once
// A clean engine, input, screen, render pass and canvas per test, fonts from the build's assets folder; canvas objects
// built in code; pointer helpers that step one frame per event; and a trace that recorders write to.
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/StoragePaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace canvastest {

using Strings = std::vector<std::string>;

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) {
                errors.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        ResetAll();
        engine::Log::Reset();
    }
    static void ResetAll() {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::CanvasSystem::Reset();
        engine::SpriteCollection::Reset();
        engine::Font::Reset();
        engine::StoragePaths::Reset();
    }

    static engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
        return engine::GameObject::Create(name)->AddComponent<engine::Canvas>();
    }
    // A rectangle anchored at its parent's lower-left corner with its pivot there too: `area` is then where it
    // sits in the parent's rectangle, in canvas units from the parent's lower-left corner.
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Rect area) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(area.size());
        rt->SetAnchoredPosition(area.position());
        return rt;
    }
    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Rect area,
                                    engine::Color color = engine::Color::white()) {
        auto* image = MakeRect(name, parent, area)->gameObject()->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }

    // One finger event, then one frame.
    static void Touch(engine::Vector2 point, engine::PointerPhase phase, int finger = 0) {
        engine::Input::FeedTouch(finger, point, phase);
        engine::Engine::Step();
    }
    static void TapAt(engine::Vector2 point) {
        Touch(point, engine::PointerPhase::Down);
        Touch(point, engine::PointerPhase::Up);
    }

    // A handler without arguments that writes `text` to the trace.
    engine::Delegate<> Recorder(const std::string& text) {
        return engine::Delegate<>::Static(text, [this, text] { trace.push_back(text); });
    }

    Strings trace;
    Strings errors;
};

} // namespace canvastest
