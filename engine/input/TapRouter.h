#pragma once
// Tap routing: which tap item a pointer reaches. Input hands it every pointer event in the frame's input phase.
//
// What a pointer reaches is the top thing drawn under it: cameras and canvases share one stack (Canvas.h,
// CanvasSystem.h), cameras by depth and each canvas at its stack depth, over the cameras of a lower depth and under
// those of that depth or more. The rule, for a mouse button 0 or a finger going down:
// 1. While the global input mask is on, nothing is reached (the canvas UI neither).
// 2. The stack is walked from the top down: the cameras by descending depth (of equal depths, the one drawn later
//    first), each only when the point lies in its view rectangle, and among them the canvas UI's topmost graphic
//    that takes pointers at the point, at its canvas's stack depth. Within a camera the enabled colliders of active
//    objects on the layers in its culling mask are cast against the ray through the point, and the nearest hit
//    wins: the smallest distance along the ray from the camera's near plane (perspective: from the camera), which
//    for an orthographic camera is the distance along its view axis. Equal distances go to the collider later in
//    hierarchy order, the one drawn on top. The first layer with a hit ends the search.
// 3. A canvas on top gets the event through its hook and, when it takes it, the pointer belongs to the canvas
//    until it goes up: its moves and its release go to the hook and never to the scene. The hook hears every
//    pointer going down, told whether the canvas is on top there, so one going down elsewhere can end its
//    keyboard focus.
// 4. Otherwise the winning collider's tap item (on the collider's own object) is pressed when it is enabled. A
//    winner without an enabled tap item, such as an active curtain, swallows the tap: nothing below it, in this
//    camera, a canvas under it or a deeper camera, is reached.
// A pressed item stays pressed until its pointer goes up (release, then click when the point still reaches the
// item by the same rule) or is cancelled (release only). Turning the mask on cancels every pointer at the next
// input phase: pressed items get their release, the canvas hook a Cancel event.
//
// A scene press whose pointer moves beyond its item's drag threshold becomes a drag: no click at its release, and
// the pointer may pass to a tap item above that takes child drags (TapItem).
//
// The other mouse buttons reach only the canvas hook. Hover follows the mouse: each frame the item under the
// mouse point gets enter, then over every frame, then exit when the mouse leaves it, is taken by the canvas
// (the canvas was on top at the mouse's last event), the mask turns on or the item stops being reachable.
#include "engine/input/PointerEvent.h"
#include "engine/render/Ray.h"

#include <functional>

namespace engine {

class BoxCollider;
class Camera;
class GameObject;

class TapRouter {
public:
    // The canvas UI layer installs two hooks. The event hook hears every pointer going down, the moves and
    // releases of the pointers it took, every mouse move and Cancel; `reachable` tells whether the canvas's
    // topmost graphic at the event's point is the top of the stack there. It answers whether it takes the event
    // (for a release or a mouse move: whether the event is over the canvas). The raycast answers the object of the
    // canvas's topmost graphic that takes pointers at a screen point, with its stack depth, or null. Empty: none.
    using CanvasHook = std::function<bool(const PointerEvent&, bool reachable)>;
    struct CanvasHit {
        GameObject* object = nullptr;
        float stackDepth = 0.0f;
    };
    using CanvasRaycast = std::function<CanvasHit(Vector2 screenPoint)>;
    static void SetCanvasHooks(CanvasHook hook, CanvasRaycast raycast);

    // What a pointer going down at a screen point reaches (step 2), ignoring the mask: a canvas graphic's object,
    // or a collider and the camera it is seen through; all null when nothing is there.
    struct Reach {
        GameObject* object = nullptr; // the canvas graphic's or the collider's
        BoxCollider* collider = nullptr;
        Camera* camera = nullptr;
        bool canvas = false;
    };
    static Reach ReachAt(Vector2 screenPoint);

    // The engine-wide switch that blocks every tap.
    static bool inputMasked();
    static void SetInputMasked(bool masked);

    // The winning collider through one camera at a screen point (step 2 for one camera), or null; the hit's
    // distance goes to `distance` when given.
    static BoxCollider* Raycast(const Camera& camera, Vector2 screenPoint, float* distance = nullptr);
    // The winning collider over all cameras (step 2 without the canvas), or null. Ignores the mask and the canvas.
    static BoxCollider* ColliderAt(Vector2 screenPoint);
    // The nearest enabled collider of an active object hit by a ray in world space, in front of its origin, or
    // null; no camera, layer, mask or canvas plays a part. Of equally near ones the later in hierarchy order wins.
    // The hit's distance along the ray goes to `distance` when given.
    static BoxCollider* Raycast(const Ray& ray, float* distance = nullptr);

    // No pressed items, no hover, no canvas hook, mask off.
    static void Reset();

private:
    friend class Input;
    struct State;
    static State& GetState();
    static void BeginFrame();
    static void Route(const PointerEvent& event);
    static void UpdateHover();
    static void CheckDrag(PointerSource source, int id);
};

} // namespace engine
