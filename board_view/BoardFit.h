#pragma once
// Where a board goes on the play screen: the largest scale, up to a limit, at which the board's drawn rectangle lies
// inside the free area of the view and meets none of the controls drawn over it (the HUD, the pause button, the
// booster row), and the point its drawn rectangle is centred on.
//
// The board is centred across the area. Up and down it is centred between an upper and a lower edge: by preference
// between the lowest control of the upper half and the highest control of the lower half, which clears every
// control; a board narrow enough to stand beside a control that reaches further in than the rest (the pause button
// below the HUD's rows) may take the taller gap up to the next edge instead, when that lets it grow.
//
// All rectangles are in one space (the board holder's, where the board root is placed); plain geometry, no scene.
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

class BoardFit {
public:
    struct Placement {
        float scale = 0.0f;
        // The point the board's drawn rectangle is centred on.
        engine::Vector2 centre;
        // The size of the gap the board was fitted into: the area's width by the chosen edges' distance.
        engine::Vector2 gap;
        // False when no scale above zero clears the controls (the area is then used alone).
        bool clear = true;
    };

    // `board`: the drawn rectangle of the board at scale 1 around its root's origin; `area`: where the board may be
    // drawn at most; `controls`: what it must not meet, each already grown by the gap to keep from it.
    static Placement Fit(const engine::Rect& board, const engine::Rect& area, const std::vector<engine::Rect>& controls,
                         float maxScale);

    // The largest scale, up to `maxScale`, at which `board` drawn centred on `centre` stays inside `area` and meets
    // none of `controls` (edges may touch); zero or less when even a point there lies inside a control or outside.
    static float ScaleAt(const engine::Rect& board, engine::Vector2 centre, const engine::Rect& area,
                         const std::vector<engine::Rect>& controls, float maxScale);
};
