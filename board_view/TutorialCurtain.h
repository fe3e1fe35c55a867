#pragma once
// The lesson's dark curtain with holes cut over what a step points at (its tiles, the clock), so those are drawn
// at full brightness while the rest of the screen stays dimmed. Without holes the curtain's own sprite dims the
// whole view; with holes that sprite hides and one mesh of the curtain frame's fill covers the view around them:
// rectangles edge to edge and never overlapping (an overlap would draw a darker band), every corner sampling the
// middle of the frame (separate sliced sprites would leave light seams where their soft rims meet). The curtain's
// tap box stays whole: a tile hole's own tap box lies in front of it. The mesh follows the sprite's size, which
// ToolAdaptiveBackdrop fits to the camera's view.
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
} // namespace engine

class TutorialCurtain : public engine::Behaviour {
public:
    TutorialCurtain() = default;
    TutorialCurtain(const TutorialCurtain&) = default;

    // The child that draws the curtain around the holes.
    static constexpr const char* kShadeName = "curtainShade";

    // Rectangles that together cover `area` except the `holes` (clipped to the area), with no two overlapping.
    static std::vector<engine::Rect> Pieces(engine::Rect area, const std::vector<engine::Rect>& holes);

    // The holes, in the curtain's local units; an empty list dims everything again.
    void SetHoles(std::vector<engine::Rect> holes);
    const std::vector<engine::Rect>& Holes() const { return holes_; }

protected:
    void LateUpdate() override;

private:
    // Shows the sprite alone or the shade around the holes, for the sprite's current size.
    void Layout();

    std::vector<engine::Rect> holes_;
    engine::Ref<engine::GameObject> shade_;
    bool laidOut_ = false;
    engine::Rect laidOutArea_;
};
