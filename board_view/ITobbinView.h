#pragma once
// The board's mascot view, dressed from the saved mascot record at each set-up. The view itself belongs to the
// screens' code; the board finds it with GetComponent<ITobbinView>() on the mascot's animator object.
class ITobbinView {
public:
    virtual ~ITobbinView() = default;

    // Resets the view's rotation and scale and puts on the outfit the player wears.
    virtual void Init() = 0;
};
