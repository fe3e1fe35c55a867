#pragma once
// The movement of a popup's panel: the manager runs CoShowAnimation after "OnEnterPopup" and CoHideAnimation after
// "OnWillLeavePopup" as routines and waits for each to end. A popup without one shows and closes at once.
#include "engine/core/Routine.h"

class IAnimationHandler {
public:
    virtual ~IAnimationHandler() = default;
    virtual engine::Routine CoShowAnimation() = 0;
    virtual engine::Routine CoHideAnimation() = 0;
};
