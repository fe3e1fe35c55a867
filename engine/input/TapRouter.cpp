#include "engine/input/TapRouter.h"

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/TapItem.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {
// Hits closer than this count as equally near (colliders placed at the same depth).
constexpr float kSameDistance = 1e-5f;

enum class Owner { Scene, Canvas };

// A pointer that went down and has not gone up: who took it and, in the scene, the item it pressed (empty when
// the tap was swallowed or hit nothing).
struct Capture {
    PointerSource source = PointerSource::Mouse;
    int id = 0;
    Owner owner = Owner::Scene;
    Ref<TapItem> item;
    Vector2 position;
    Vector2 downPosition;
    Ref<Camera> camera; // the one that took the press
    bool dragging = false;
};

// The nearest of `colliders` (in hierarchy order) that the ray hits, or null; with a camera, only those on the
// layers it sees.
BoxCollider* NearestHit(const Ray& ray, const Camera* camera, const std::vector<BoxCollider*>& colliders,
                        float* distance) {
    BoxCollider* best = nullptr;
    float bestDistance = 0.0f;
    float nearest = 0.0f;
    // Of equally near colliders the later one (drawn on top) wins.
    for (BoxCollider* collider : colliders) {
        if (camera != nullptr && !camera->CullsLayer(collider->gameObject()->layer())) {
            continue;
        }
        float d = 0.0f;
        if (!collider->Raycast(ray, &d) || (best != nullptr && d > nearest + kSameDistance)) {
            continue;
        }
        nearest = best == nullptr ? d : std::min(nearest, d);
        best = collider;
        bestDistance = d;
    }
    if (best != nullptr && distance != nullptr) {
        *distance = bestDistance;
    }
    return best;
}

// The nearest of `colliders` that the camera sees at the point, or null.
BoxCollider* NearestHit(const Camera& camera, Vector2 screenPoint, const std::vector<BoxCollider*>& colliders,
                        float* distance) {
    return NearestHit(camera.ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f)), &camera, colliders,
                      distance);
}

// The cameras and colliders of the loaded scenes in find order (as Camera::AllCameras and FindObjectsOfType find
// them), as of `version` (a detail::LoadedComponentsVersion value; 0: not found yet). Found in one walk and walked
// again only when the scenes' make-up changed: the hover asks for the top of the stack every frame, and a walk over
// every component each time cost more than the rest of a still frame.
struct FoundTargets {
    std::uint64_t version = 0;
    std::vector<Camera*> cameras;
    std::vector<BoxCollider*> colliders;

    void Refresh() {
        if (version != 0 && version == detail::LoadedComponentsVersion()) {
            return;
        }
        cameras.clear();
        colliders.clear();
        detail::VisitLoadedComponents([this](Component* c) {
            // Every object's first component is its transform, which is neither.
            if (c->gameObject() != nullptr && c == static_cast<Component*>(c->gameObject()->transform())) {
                return false;
            }
            if (auto* collider = dynamic_cast<BoxCollider*>(c)) {
                colliders.push_back(collider);
            } else if (auto* camera = dynamic_cast<Camera*>(c)) {
                cameras.push_back(camera);
            }
            return false;
        });
        version = detail::LoadedComponentsVersion();
    }
};

// What is on top of the stack at the point: the cameras by descending depth and, among them, the canvas's topmost
// graphic (`canvas`, when there is one) above the cameras of a lower depth.
TapRouter::Reach TopAt(FoundTargets& found, Vector2 screenPoint, const TapRouter::CanvasHit& canvas) {
    found.Refresh();
    std::vector<Camera*> cameras;
    for (Camera* camera : found.cameras) {
        if (camera->IsAlive() && camera->isActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    std::vector<BoxCollider*> colliders;
    colliders.reserve(found.colliders.size());
    for (BoxCollider* collider : found.colliders) {
        if (collider->IsAlive()) {
            colliders.push_back(collider);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    TapRouter::Reach onCanvas;
    onCanvas.object = canvas.object;
    onCanvas.canvas = canvas.object != nullptr;
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (onCanvas.canvas && canvas.stackDepth > (*it)->depth()) {
            return onCanvas;
        }
        if (!(*it)->pixelRect().Contains(screenPoint)) {
            continue;
        }
        if (BoxCollider* hit = NearestHit(**it, screenPoint, colliders, nullptr)) {
            return {hit->gameObject(), hit, *it, false};
        }
    }
    return onCanvas.canvas ? onCanvas : TapRouter::Reach{};
}

// The nearest tap item above `item` in the hierarchy that takes over drags begun below it, or null.
TapItem* DragTaker(TapItem* item) {
    for (Transform* t = item->transform()->parent(); t != nullptr; t = t->parent()) {
        TapItem* taker = t->GetComponent<TapItem>();
        if (taker != nullptr && taker->takesChildDrags() && taker->isActiveAndEnabled()) {
            return taker;
        }
    }
    return nullptr;
}

// The tap item a collider hands taps to: enabled, on the collider's own object.
TapItem* ItemOf(BoxCollider* collider) {
    if (collider == nullptr) {
        return nullptr;
    }
    TapItem* item = collider->GetComponent<TapItem>();
    return item != nullptr && item->isActiveAndEnabled() ? item : nullptr;
}
} // namespace

struct TapRouter::State {
    CanvasHook canvas;
    CanvasRaycast canvasRaycast;
    bool masked = false;
    std::vector<Capture> captures;
    Ref<TapItem> hovered;
    bool mouseOverCanvas = false;
    FoundTargets found;

    Capture* Find(PointerSource source, int id) {
        for (Capture& c : captures) {
            if (c.source == source && c.id == id) {
                return &c;
            }
        }
        return nullptr;
    }
    // The hook is copied first: it may replace itself while it runs.
    bool OfferCanvas(const PointerEvent& event, bool reachable) {
        CanvasHook hook = canvas;
        return hook && hook(event, reachable);
    }
    CanvasHit CanvasAt(Vector2 screenPoint) const {
        CanvasRaycast raycast = canvasRaycast;
        return raycast ? raycast(screenPoint) : CanvasHit{};
    }
    // Whether the canvas is on top of the stack at the point; the scene is walked only under a canvas graphic.
    bool CanvasOnTop(Vector2 screenPoint) {
        const CanvasHit hit = CanvasAt(screenPoint);
        return hit.object != nullptr && TopAt(found, screenPoint, hit).canvas;
    }
    void CancelAll() {
        std::vector<Capture> cancelled = std::move(captures);
        captures.clear();
        for (const Capture& c : cancelled) {
            if (c.owner == Owner::Canvas) {
                OfferCanvas({c.source, c.id, c.position, PointerPhase::Cancel}, false);
            } else if (TapItem* item = c.item.Get()) {
                item->ReportRelease();
            }
        }
    }
};

TapRouter::State& TapRouter::GetState() {
    static State state;
    return state;
}

void TapRouter::SetCanvasHooks(CanvasHook hook, CanvasRaycast raycast) {
    GetState().canvas = std::move(hook);
    GetState().canvasRaycast = std::move(raycast);
}

TapRouter::Reach TapRouter::ReachAt(Vector2 screenPoint) {
    State& s = GetState();
    return TopAt(s.found, screenPoint, s.CanvasAt(screenPoint));
}

bool TapRouter::inputMasked() {
    return GetState().masked;
}

void TapRouter::SetInputMasked(bool masked) {
    GetState().masked = masked;
}

void TapRouter::Reset() {
    State& s = GetState();
    s.canvas = nullptr;
    s.canvasRaycast = nullptr;
    s.masked = false;
    s.captures.clear();
    s.hovered = nullptr;
    s.mouseOverCanvas = false;
    s.found = FoundTargets{};
}

BoxCollider* TapRouter::Raycast(const Camera& camera, Vector2 screenPoint, float* distance) {
    return NearestHit(camera, screenPoint, FindObjectsOfType<BoxCollider>(), distance);
}

BoxCollider* TapRouter::ColliderAt(Vector2 screenPoint) {
    return TopAt(GetState().found, screenPoint, CanvasHit{}).collider;
}

BoxCollider* TapRouter::Raycast(const Ray& ray, float* distance) {
    return NearestHit(ray, nullptr, FindObjectsOfType<BoxCollider>(), distance);
}

// Turns the scene press of a pointer into a drag once it has moved beyond its item's threshold, handing the
// pointer to the item's drag taker when there is one.
void TapRouter::CheckDrag(PointerSource source, int id) {
    Capture* c = GetState().Find(source, id);
    if (c == nullptr || c->owner != Owner::Scene || c->dragging) {
        return;
    }
    TapItem* item = c->item.Get();
    if (item == nullptr) {
        return;
    }
    const float dx = c->position.x - c->downPosition.x;
    const float dy = c->position.y - c->downPosition.y;
    if (std::sqrt(dx * dx + dy * dy) <= item->dragThreshold()) {
        return;
    }
    c->dragging = true;
    TapItem* taker = item->takesChildDrags() ? nullptr : DragTaker(item);
    const TapItem::PressPointer pointer{source, id, c->downPosition, c->camera};
    if (!item->ReportDragStart() || taker == nullptr) {
        return;
    }
    // Found again: a handler may have reset the routing.
    c = GetState().Find(source, id);
    if (c == nullptr) {
        return;
    }
    c->item = taker;
    item->ReportRelease();
    if (taker->IsAlive() && taker->isActiveAndEnabled()) {
        taker->ReportPress(pointer, true);
    }
}

void TapRouter::BeginFrame() {
    State& s = GetState();
    if (s.masked) {
        s.CancelAll();
    }
}

void TapRouter::Route(const PointerEvent& event) {
    State& s = GetState();
    if (s.masked) {
        s.CancelAll();
        return;
    }
    const bool mouse = event.source == PointerSource::Mouse;
    switch (event.phase) {
    case PointerPhase::Down: {
        const Reach top = TopAt(s.found, event.position, s.CanvasAt(event.position));
        bool taken = s.OfferCanvas(event, top.canvas);
        if (mouse) {
            s.mouseOverCanvas = taken;
        }
        if (taken) {
            s.captures.push_back(
                {event.source, event.id, Owner::Canvas, nullptr, event.position, event.position, nullptr, false});
            return;
        }
        if (mouse && event.id != 0) {
            return; // only the primary button taps the scene
        }
        Camera* camera = top.canvas ? nullptr : top.camera;
        TapItem* item = top.canvas ? nullptr : ItemOf(top.collider);
        s.captures.push_back(
            {event.source, event.id, Owner::Scene, item, event.position, event.position, camera, false});
        if (item != nullptr) {
            item->ReportPress({event.source, event.id, event.position, camera}, false);
        }
        return;
    }
    case PointerPhase::Move: {
        if (mouse) {
            for (Capture& c : s.captures) {
                if (c.source == PointerSource::Mouse) {
                    c.position = event.position;
                }
            }
            s.mouseOverCanvas = s.OfferCanvas(event, s.CanvasOnTop(event.position));
            CheckDrag(PointerSource::Mouse, 0); // only the primary button presses the scene
            return;
        }
        Capture* c = s.Find(event.source, event.id);
        if (c != nullptr) {
            c->position = event.position;
            if (c->owner == Owner::Canvas) {
                s.OfferCanvas(event, true);
            } else {
                CheckDrag(event.source, event.id);
            }
        }
        return;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
        if (event.phase == PointerPhase::Up) {
            // A pointer that jumped between its last move and the release drags too.
            if (Capture* moved = s.Find(event.source, event.id); moved != nullptr && moved->owner == Owner::Scene) {
                moved->position = event.position;
                CheckDrag(event.source, event.id);
            }
        }
        Capture* found = s.Find(event.source, event.id);
        if (found == nullptr) {
            return;
        }
        Capture c = std::move(*found);
        s.captures.erase(s.captures.begin() + (found - s.captures.data()));
        if (c.owner == Owner::Canvas) {
            const bool reachable = event.phase == PointerPhase::Up && s.CanvasOnTop(event.position);
            bool over = s.OfferCanvas(event, reachable);
            if (mouse) {
                s.mouseOverCanvas = over;
            }
            return;
        }
        TapItem* item = c.item.Get();
        if (item == nullptr || !item->ReportRelease() || event.phase == PointerPhase::Cancel || s.masked ||
            c.dragging) {
            return;
        }
        if (const Reach over = TopAt(s.found, event.position, s.CanvasAt(event.position));
            item->isActiveAndEnabled() && !over.canvas && ItemOf(over.collider) == item) {
            item->ReportClick();
        }
        return;
    }
    }
}

void TapRouter::UpdateHover() {
    State& s = GetState();
    TapItem* next = nullptr;
    if (!s.masked && !s.mouseOverCanvas && Input::mousePresent()) {
        next = ItemOf(ColliderAt(Input::mousePosition()));
    }
    TapItem* previous = s.hovered.Get();
    if (previous != next) {
        s.hovered = nullptr;
        if (previous != nullptr) {
            previous->ReportExit();
        }
        if (next == nullptr || !next->IsAlive()) {
            return;
        }
        s.hovered = next;
        if (!next->ReportEnter()) {
            return;
        }
    }
    if (next != nullptr && s.hovered.Get() == next) {
        next->ReportOver();
    }
}

} // namespace engine
