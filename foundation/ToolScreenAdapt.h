#pragma once
// Keeps one UI rectangle, or one toolkit camera anchor, clear of the unsafe band at the top or the bottom of the
// screen. Acts once, when it wakes: set its fields before the object is first activated (build the object
// inactive, add the component, set the fields, then activate it).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/ToolkitCameraAnchor.h"
#include "engine/ui/RectTransform.h"

enum class AdaptDir { Top = 0, Bottom = 1, Left = 2, Right = 3 };

class ToolScreenAdapt : public engine::Behaviour {
public:
    ToolScreenAdapt() = default;
    ToolScreenAdapt(const ToolScreenAdapt&) = default;

    // Reads the unsafe fractions, records the starting anchors (or the anchor offset) and moves them off the
    // band of `adaptDir`. Runs when the component wakes.
    void IAdapt();
    // Lowers the top of the rectangle by `fraction` of its parent (the anchor by fraction x the design height);
    // nothing when the fraction is not above 0.
    void AdaptRectTop(float fraction);
    // Raises the bottom of the rectangle (the anchor) likewise.
    void AdaptRectBottom(float fraction);
    // The sides have no unsafe band on the phones the game runs on.
    void AdaptRectLeft(float /*fraction*/) {}
    void AdaptRectRight(float /*fraction*/) {}

    // Set in the scene.
    AdaptDir adaptDir = AdaptDir::Top;
    // Optional: when set, this anchor's offset is moved instead of the object's UI rectangle.
    engine::Ref<engine::ToolkitCameraAnchor> qk2dCameraAnchor;

    // As found when the component woke.
    engine::Vector2 anchorOffset;
    bool isMaJangAnchor = false;
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Vector2 startAnchorMax;
    engine::Vector2 startAnchorMin;

protected:
    void Awake() override { IAdapt(); }
};
