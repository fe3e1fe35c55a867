#pragma once
// The Escape key on the title: sends the scene manager's escape message while the title is the current scene and
// no input mask (the loading window) is up; a full-screen advertisement card takes the key before it reads it. On
// the title it opens the exit popup; pressed again it reaches the popup on top, which closes with false. Elsewhere
// the key does nothing.
#include "engine/core/Behaviour.h"

class TitleEscapeKey : public engine::Behaviour {
public:
    TitleEscapeKey() = default;
    TitleEscapeKey(const TitleEscapeKey&) = default;

protected:
    void Update() override;
};
