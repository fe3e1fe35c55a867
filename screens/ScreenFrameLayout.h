#pragma once
// What the full screens of the pack map, daily, collection and dress-up scenes built in code share: the member frame
// (camera and curtain) with a full-screen backdrop and a title, and buttons whose handler is told which button was
// tapped (so it can ignore a tap whose button still reports pressed).
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCollection.h"
#include "scene_framework/SceneMemberLayout.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Object;
class ToolkitButton;
} // namespace engine

struct ScreenFrame {
    SceneMember built;
    std::shared_ptr<const engine::SpriteCollection> atlas; // "atlases/ui"; null when the art is missing
};

// The member `name` under the scene root on `layer`, with its backdrop and the title text at the top.
ScreenFrame BuildScreenFrame(const std::string& name, engine::Transform* gameSceneRoot, int layer,
                             const std::string& title, float titleY);

// A button as AddPopupButton makes it, whose click hands the button to `onClick` while `owner` lives.
engine::ToolkitButton* AddScreenButton(engine::Transform* parent, const std::string& name, const ScreenFrame& frame,
                                       const char* sprite, engine::Vector3 position, engine::Vector2 size,
                                       const std::string& caption, engine::Object* owner,
                                       std::function<void(engine::ToolkitButton*)> onClick);

// The "BACK" button "btnBack" at the top left.
engine::ToolkitButton* AddBackButton(const ScreenFrame& frame, engine::Object* owner,
                                     std::function<void(engine::ToolkitButton*)> onClick);

// Every object of the screen on its layer; the member inactive until the scene manager enters it.
void FinishScreenFrame(const ScreenFrame& frame, int layer);
