#pragma once
// What the board view needs of the play screen's overlay with the booster buttons. The overlay's handler lives
// in the play screen's code and is installed on the board by whoever builds the screen.
#include "engine/core/Vector3.h"

// How the booster buttons are unlocked at a level's set-up: by the saved unlock state (NONE), all of them
// (NORMAL, the timer button's holder hidden) or all of them with the timer button shown (TIMER).
enum class ItemForceUnlockType { NONE = 0, NORMAL = 1, TIMER = 2 };

class IPlayOverlay {
public:
    virtual ~IPlayOverlay() = default;

    // Shows the timer button's holder, then unlocks the booster buttons as the type says.
    virtual void UpdateItems(ItemForceUnlockType type) = 0;
    // Stops the idle timer of the hint button.
    virtual void StopWaitTimer() = 0;
    // The point of the overlay's camera for a screen point (x, y in pixels, z the depth from the camera).
    virtual engine::Vector3 GetPlayOverlayPosition(engine::Vector3 screenPoint) = 0;
};
