#pragma once
// What the stand-ins' card tests set up around the cards: a render back end that reads as a window, so the cards
// wait for the player's tap instead of closing by themselves as they do headless; and a tappable box in the scene
// under the cards, at the middle of the screen, to see which taps reach the scene.
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace servicestest {

class WindowBackend final : public engine::RenderBackend {
public:
    const char* name() const override { return "sdl-window"; }
    void Present(const engine::DrawList&) override {}
};

// A camera and the box it sees; each tap on the box counts one in `taps`, which must outlive the scene.
inline void AddSceneBox(int& taps) {
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    engine::GameObject* box = engine::GameObject::Create("box");
    box->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 20.0f, 0.0f});
    box->AddComponent<engine::TapItem>()->onClick +=
        engine::Delegate<engine::TapItem*>::Static("scene", [&taps](engine::TapItem*) { ++taps; });
}

} // namespace servicestest
