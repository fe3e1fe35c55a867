#pragma once
// The on/off switch of the popups built in code: a pill of the results atlas, green with its knob on the right
// and "ON" when on, grey with its knob on the left and "OFF" when off, and a caption to its left.
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <string>

namespace engine {
class Object;
class ToggleButton;
} // namespace engine

// A toggle `name` under `parent` at `position`, with `caption` 2.4 units to its left. A tap flips it and then
// runs `onToggle` while `owner` lives; setting its state from code runs nothing.
engine::ToggleButton* AddPopupToggle(engine::Transform* parent, const char* name, engine::Vector3 position,
                                     const std::string& caption, engine::Object* owner, std::function<void()> onToggle);
