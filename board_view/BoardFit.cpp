#include "board_view/BoardFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The largest scale at which a half extent `half` (at scale 1) stays within `room`.
float Within(float room, float half) {
    if (half > 0.0f) {
        return room / half;
    }
    return room >= 0.0f ? kInfinity : -kInfinity;
}

} // namespace

float BoardFit::ScaleAt(const engine::Rect& board, engine::Vector2 centre, const engine::Rect& area,
                        const std::vector<engine::Rect>& controls, float maxScale) {
    const float halfW = board.width / 2.0f;
    const float halfH = board.height / 2.0f;
    float s = maxScale;
    s = std::min(s, Within(centre.x - area.xMin(), halfW));
    s = std::min(s, Within(area.xMax() - centre.x, halfW));
    s = std::min(s, Within(centre.y - area.yMin(), halfH));
    s = std::min(s, Within(area.yMax() - centre.y, halfH));
    for (const engine::Rect& control : controls) {
        const engine::Vector2 c = control.center();
        // Clear of a control when it ends before it across, or before it up and down: whichever allows more.
        const float across = Within(std::abs(centre.x - c.x) - control.width / 2.0f, halfW);
        const float upDown = Within(std::abs(centre.y - c.y) - control.height / 2.0f, halfH);
        s = std::min(s, std::max(across, upDown));
    }
    return s;
}

BoardFit::Placement BoardFit::Fit(const engine::Rect& board, const engine::Rect& area,
                                  const std::vector<engine::Rect>& controls, float maxScale) {
    const float cx = area.center().x;
    const float middle = area.center().y;
    // The edges a board may be centred between: the area's own, the lower edges of the controls in the upper half
    // and the upper edges of those in the lower half.
    std::vector<float> lower{area.yMin()};
    std::vector<float> upper{area.yMax()};
    for (const engine::Rect& control : controls) {
        if (control.center().y >= middle) {
            upper.push_back(control.yMin());
        } else {
            lower.push_back(control.yMax());
        }
    }
    const float low = *std::max_element(lower.begin(), lower.end());
    const float high = *std::min_element(upper.begin(), upper.end());
    if (board.width <= 0.0f || board.height <= 0.0f) {
        return {maxScale, {cx, (low + high) / 2.0f}, {area.width, std::max(0.0f, high - low)}, true};
    }

    Placement best;
    best.scale = -kInfinity;
    auto consider = [&](float bottom, float top) {
        if (top <= bottom) {
            return;
        }
        const engine::Vector2 centre{cx, (bottom + top) / 2.0f};
        const float s = ScaleAt(board, centre, area, controls, maxScale);
        // The gap between the nearest edges comes first and keeps the place on a tie.
        if (s > best.scale + 1e-6f) {
            best = {s, centre, {area.width, top - bottom}, true};
        }
    };
    consider(low, high);
    for (const float bottom : lower) {
        for (const float top : upper) {
            consider(bottom, top);
        }
    }
    if (best.scale > 0.0f) {
        return best;
    }
    const engine::Vector2 centre = area.center();
    return {ScaleAt(board, centre, area, {}, maxScale), centre, area.size(), false};
}
