#include "engine/input/TapRouter.h"

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/TapItem.h"
#include "engine/render/Camera.h"

#include <algorithm>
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
};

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
    bool masked = false;
    std::vector<Capture> captures;
    Ref<TapItem> hovered;
    bool mouseOverCanvas = false;

    Capture* Find(PointerSource source, int id) {
        for (Capture& c : captures) {
            if (c.source == source && c.id == id) {
                return &c;
            }
        }
        return nullptr;
    }
    // The hook is copied first: it may replace itself while it runs.
    bool OfferCanvas(const PointerEvent& event) {
        CanvasHook hook = canvas;
        return hook && hook(event);
    }
    void CancelAll() {
        std::vector<Capture> cancelled = std::move(captures);
        captures.clear();
        for (const Capture& c : cancelled) {
            if (c.owner == Owner::Canvas) {
                OfferCanvas({c.source, c.id, c.position, PointerPhase::Cancel});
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

void TapRouter::SetCanvasHook(CanvasHook hook) {
    GetState().canvas = std::move(hook);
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
    s.masked = false;
    s.captures.clear();
    s.hovered = nullptr;
    s.mouseOverCanvas = false;
}

BoxCollider* TapRouter::Raycast(const Camera& camera, Vector2 screenPoint, float* distance) {
    Ray ray = camera.ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    BoxCollider* best = nullptr;
    float bestDistance = 0.0f;
    float nearest = 0.0f;
    // Hierarchy order, so that of equally near colliders the later one (drawn on top) wins.
    for (BoxCollider* collider : FindObjectsOfType<BoxCollider>()) {
        if (!camera.CullsLayer(collider->gameObject()->layer())) {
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

BoxCollider* TapRouter::ColliderAt(Vector2 screenPoint) {
    std::vector<Camera*> cameras = Camera::AllCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (!(*it)->pixelRect().Contains(screenPoint)) {
            continue;
        }
        if (BoxCollider* hit = Raycast(**it, screenPoint)) {
            return hit;
        }
    }
    return nullptr;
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
        bool taken = s.OfferCanvas(event);
        if (mouse) {
            s.mouseOverCanvas = taken;
        }
        if (taken) {
            s.captures.push_back({event.source, event.id, Owner::Canvas, nullptr, event.position});
            return;
        }
        if (mouse && event.id != 0) {
            return; // only the primary button taps the scene
        }
        TapItem* item = ItemOf(ColliderAt(event.position));
        s.captures.push_back({event.source, event.id, Owner::Scene, item, event.position});
        if (item != nullptr) {
            item->ReportPress();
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
            s.mouseOverCanvas = s.OfferCanvas(event);
            return;
        }
        Capture* c = s.Find(event.source, event.id);
        if (c != nullptr) {
            c->position = event.position;
            if (c->owner == Owner::Canvas) {
                s.OfferCanvas(event);
            }
        }
        return;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
        Capture* found = s.Find(event.source, event.id);
        if (found == nullptr) {
            return;
        }
        Capture c = std::move(*found);
        s.captures.erase(s.captures.begin() + (found - s.captures.data()));
        if (c.owner == Owner::Canvas) {
            bool over = s.OfferCanvas(event);
            if (mouse) {
                s.mouseOverCanvas = over;
            }
            return;
        }
        TapItem* item = c.item.Get();
        if (item == nullptr || !item->ReportRelease() || event.phase == PointerPhase::Cancel || s.masked) {
            return;
        }
        if (item->isActiveAndEnabled() && ItemOf(ColliderAt(event.position)) == item) {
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
