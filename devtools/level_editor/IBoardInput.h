#pragma once
// What the level editor's tiles and cells report of the mouse. A location is (grid x, grid y, layer); a mouse
// index is 0 for the left button, 1 for the right one and -1 for none.
#include "engine/core/Vector3.h"

class IBoardInput {
public:
    virtual ~IBoardInput() = default;
    virtual void OnMouseHover(engine::Vector3 location, int mouseIdx) = 0;
    virtual void OnMouseDown(engine::Vector3 location, int mouseIdx) = 0;
    virtual void OnMouseLeftUp(engine::Vector3 location) = 0;
    virtual void OnMouseRightUp(engine::Vector3 location) = 0;
};
