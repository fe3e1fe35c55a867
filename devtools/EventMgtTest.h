#pragma once
// A check of the event bus for a test scene: a click of `BtnEvent` raises Test1 with nothing, then Test2 with a
// status and a message, and the listeners write what they get to the engine log. Nothing in the game's own scenes
// places it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/EventMessageArgs.h"

#include <string>

class EventMgtTest : public engine::Behaviour {
public:
    struct TestMsg {
        std::string name;
        int id = 0;
    };
    enum class TestEnum { One = 0, Two = 1 };

    engine::Ref<engine::Button> BtnEvent;

    void OnHandleEvent();
    void OnTest1(EventMessageArgs* args);
    void OnTest2(EventMessageArgs* args);

protected:
    // Subscribes OnTest1 to Test1 twice (the bus keeps one), OnTest2 to Test2 and to Test1, and binds the click.
    void Start() override;
};
