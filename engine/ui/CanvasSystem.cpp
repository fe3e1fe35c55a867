/*
 * Draws the canvases and routes pointers to their handlers, both from one ordered list of entries
 * that Collect builds anew on each call. Collect sorts the stacked canvases, and Visit walks each
 * one's tree, carrying group effects and clip down. AppendDraws reads the list forwards to make
 * draw items; RaycastTop reads it backwards to find the topmost hit. HandlePointer turns a Down
 * into a Press, which feeds later moves and is removed by Up or Cancel. Presses, focus and the
 * cached canvases live in one State, and Install ties it all to the router and the renderer.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/TapRouter.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

// A pointer held down on a canvas, known by source and id. Its handlers are chosen once, at Down,
// and may be null by the time they are needed. pressPosition stays put for the drag threshold,
// while last follows the pointer for the delta.
struct Press {
    PointerSource source = PointerSource::Mouse;
    int id = 0;
    Ref<IPointerDownHandler> down;
    Ref<IPointerClickHandler> click;
    Ref<IDragHandler> drag;
    Vector2 pressPosition;
    Vector2 last;
    bool dragging = false;
    // Cleared only when a drag takes the pointer from a different down handler; otherwise even a
    // drag can end in a click.
    bool eligibleForClick = true;
};

bool Answers(const Component* c) {
    const auto* b = dynamic_cast<const Behaviour*>(c);
    return b == nullptr || b->isActiveAndEnabled();
}

// The nearest component of that kind on the object or above it that answers now.
template <class T> T* HandlerAbove(const GameObject* object) {
    // A handler that is switched off does not end the search: the next one on the same object is
    // tried, then the parent's.
    for (const Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (T* handler : t->GetComponents<T>()) {
            if (Answers(dynamic_cast<const Component*>(handler))) {
                return handler;
            }
        }
    }
    return nullptr;
}

// A canvas below the stacked one that has a place of its own: its tree is drawn with it, not here.
bool StackedApart(const Transform* t) {
    const Canvas* c = t->GetComponent<Canvas>();
    return c != nullptr && c->enabled() && c->overrideSorting();
}

// Lists an object's graphics before its children's, which is the drawing order. Effect and clip
// are local to each call, so what an object's groups and mask change reaches its children but not
// its siblings.
void Visit(Transform* t, Canvas* canvas, const CanvasGroup::Effect& parentEffect, std::optional<Rect> clip,
           std::vector<CanvasSystem::Entry>& out) {
    // The starting canvas is exempt from the second test; without that, a nested canvas that
    // overrides sorting would return here and never be drawn.
    if (!t->gameObject()->activeInHierarchy() || (t != canvas->transform() && StackedApart(t))) {
        return;
    }
    // Groups on this object, on top of the chain from above (unless one of them starts afresh).
    CanvasGroup::Effect effect = parentEffect;
    for (const CanvasGroup* group : t->GetComponents<CanvasGroup>()) {
        if (!group->enabled()) {
            continue;
        }
        if (group->ignoreParentGroups()) {
            effect = CanvasGroup::Effect{};
        }
        // An alpha of 0.5 from above and 0.8 here make 0.4. The two flags can be turned off on the
        // way down, but only a fresh start turns them on again.
        effect.alpha *= group->alpha();
        effect.interactable = effect.interactable && group->interactable();
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts();
    }
    if (const RectMask2D* mask = t->GetComponent<RectMask2D>(); mask != nullptr && mask->enabled()) {
        if (const RectTransform* rt = t->GetComponent<RectTransform>()) {
            const Rect r = rt->screenRect();
            if (clip) {
                // The overlap of both masks. The outer max keeps the upper edge from falling below
                // the lower one: 0..100 against 150..200 gives 150..150, an empty clip, instead of
                // a negative width.
                clip = Rect::MinMaxRect(std::max(clip->xMin(), r.xMin()), std::max(clip->yMin(), r.yMin()),
                                        std::max(std::max(clip->xMin(), r.xMin()), std::min(clip->xMax(), r.xMax())),
                                        std::max(std::max(clip->yMin(), r.yMin()), std::min(clip->yMax(), r.yMax())));
            } else {
                clip = r;
            }
        }
    }
    for (Graphic* g : t->GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) {
            out.push_back({g, canvas, effect.alpha, effect.blocksRaycasts, clip.has_value(), clip.value_or(Rect())});
        }
    }
    for (int i = 0; i < t->childCount(); ++i) {
        Visit(t->GetChild(i), canvas, effect, clip, out);
    }
}

// Cuts the item's triangles to the entry's clip rectangle, when it has one.
void ClipTo(const CanvasSystem::Entry& e, DrawItem& item) {
    if (e.clipped) {
        const std::vector<DrawVertex> whole = std::move(item.vertices);
        item.vertices.clear();
        AppendClippedTriangles(whole, e.clip, item.vertices);
    }
}

// Turns the graphic's local mesh into clipped triangles in screen pixels. The result may have no
// vertices, and the caller then drops it.
DrawItem MakeItem(const CanvasSystem::Entry& e) {
    DrawItem item;
    const Graphic& g = *e.graphic;
    item.objectName = g.name();
    item.graphic = e.graphic;
    item.decorative = g.decorativeMotion();
    // The stream first: building a text's mesh may replace its font atlas.
    const VertexStream stream = g.GetVertexStream();
    item.texture = g.mainTexture();
    const std::shared_ptr<const Material> material = g.materialForRendering();
    Color tint = Color::white();
    if (material != nullptr) {
        if (material->shader() != nullptr && material->shader()->hasColor()) {
            tint = material->color();
        }
        item.grey = material->shader() != nullptr && material->shader()->grey();
    }
    item.color = g.color() * tint;
    tint.a *= e.alpha;
    const RectTransform::Placement place = g.rectTransform()->placement();
    // Whole triangles only: with 8 vertices the count is 6 and the last two are left out.
    const std::size_t count = stream.vertices().size() / 3 * 3;
    item.vertices.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const UIVertex& v = stream.vertices()[i];
        // Scaled first, then moved: local (10, 5) with scale (2, 2) and origin (100, 50) lands at
        // (120, 60).
        const Vector2 p = place.origin + Vector2::Scale(place.scale, {v.position.x, v.position.y});
        item.vertices.push_back({Vector3(p.x, p.y, 0.0f), v.uv0, Color32(static_cast<Color>(v.color) * tint)});
    }
    ClipTo(e, item);
    return item;
}

// The focused field's text cursor over its text: two canvas units wide, in the text's colour.
DrawItem MakeCaret(const CanvasSystem::Entry& e, const Text& text, int caret) {
    DrawItem item;
    item.objectName = "Caret";
    const Rect r = text.CaretRect(caret);
    // An item without vertices tells the caller that there is no caret to draw.
    if (r.height <= 0.0f) {
        return item;
    }
    Color c = text.color();
    c.a *= e.alpha;
    item.color = c;
    const RectTransform* rt = text.rectTransform();
    auto corner = [&](float x, float y) {
        const Vector2 p = rt->LocalToScreen({x, y});
        return DrawVertex{Vector3(p.x, p.y, 0.0f), {}, Color32(c)};
    };
    // The offsets are added in local units, before the conversion to the screen, so the caret's
    // width follows the canvas scale.
    const DrawVertex ll = corner(r.x - 1.0f, r.yMin()), lr = corner(r.x + 1.0f, r.yMin());
    const DrawVertex ur = corner(r.x + 1.0f, r.yMax()), ul = corner(r.x - 1.0f, r.yMax());
    item.vertices = {ll, lr, ur, ll, ur, ul};
    ClipTo(e, item);
    return item;
}

} // namespace

struct CanvasSystem::State {
    std::vector<Press> presses;
    Ref<InputField> focused;
    // The canvases of the loaded scenes in find order, as of canvasesVersion (a detail::LoadedComponentsVersion
    // value; 0: not found yet): found again only when the scenes' make-up changed, not every frame.
    std::uint64_t canvasesVersion = 0;
    std::vector<Canvas*> canvases;
};

CanvasSystem::State& CanvasSystem::GetState() {
    static State state;
    return state;
}

void CanvasSystem::Install() {
    TapRouter::SetCanvasHooks([](const PointerEvent& e, bool reachable) { return HandlePointer(e, reachable); },
                              [](Vector2 point) {
                                  TapRouter::CanvasHit hit;
                                  if (Graphic* top = RaycastTop(point, &hit.stackDepth)) {
                                      hit.object = top->gameObject();
                                  }
                                  return hit;
                              });
    Graphics::SetOverlaySource([](DrawList& list) { CanvasSystem::AppendDraws(list); });
    Graphics::EnsureRenderHook();
}

std::vector<CanvasSystem::Entry> CanvasSystem::Collect() {
    State& s = GetState();
    if (s.canvasesVersion == 0 || s.canvasesVersion != detail::LoadedComponentsVersion()) {
        s.canvases = FindObjectsOfType<Canvas>();
        s.canvasesVersion = detail::LoadedComponentsVersion();
    }
    std::vector<Canvas*> roots;
    for (Canvas* c : s.canvases) {
        // Tested on every call, so switching a canvas on or off counts at once, even when the
        // cached list is not renewed.
        if (c->IsAlive() && c->isActiveAndEnabled() && c->isStacked()) {
            roots.push_back(c);
        }
    }
    // The sort has to be stable: canvases equal in depth and order keep their find order.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->stackDepth() != b->stackDepth()) {
            return a->stackDepth() < b->stackDepth();
        }
        return a->sortingOrder() < b->sortingOrder();
    });
    std::vector<Entry> out;
    for (Canvas* c : roots) {
        // Starts from the groups above the canvas, because Visit adds the canvas's own and would
        // otherwise count them twice. No clip is handed in, so masks above a nested stacked canvas
        // do not cut it.
        Visit(c->transform(), c,
              CanvasGroup::EffectOn(c->transform()->parent() != nullptr ? c->transform()->parent()->gameObject()
                                                                        : nullptr),
              std::nullopt, out);
    }
    return out;
}

// Going backwards, the first graphic to pass every test is the one drawn last. Alpha plays no
// part, and a graphic that fails a test lets the point through to those beneath. `stackDepth` is
// written only on a hit.
Graphic* CanvasSystem::RaycastTop(Vector2 screenPoint, float* stackDepth) {
    const std::vector<Entry> entries = Collect();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->graphic->raycastTarget() || !it->blocksRaycasts) {
            continue;
        }
        if (it->clipped && !it->clip.Contains(screenPoint)) {
            continue;
        }
        if (it->graphic->Raycast(screenPoint)) {
            if (stackDepth != nullptr) {
                *stackDepth = it->canvas->stackDepth();
            }
            return it->graphic;
        }
    }
    return nullptr;
}

void CanvasSystem::AppendDraws(DrawList& list) {
    const std::vector<Entry> entries = Collect();
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const InputField* focused = focusedInputField();
    const Text* focusedText = focused != nullptr ? focused->textComponent() : nullptr;
    const Canvas* current = nullptr;
    for (const Entry& e : entries) {
        // Collect keeps a canvas's entries together, so a change of canvas starts a new draw. This
        // comes before the alpha test because the pushes below go to cameras.back(), which must
        // belong to this canvas.
        if (e.canvas != current) {
            current = e.canvas;
            CameraDraw draw;
            draw.cameraName = current->name();
            draw.depth = current->stackDepth();
            draw.pixelRect = screen;
            draw.clearFlags = CameraClearFlags::Nothing;
            list.cameras.push_back(std::move(draw));
        }
        if (e.alpha <= 0.0f) {
            continue;
        }
        DrawItem item = MakeItem(e);
        if (!item.vertices.empty()) {
            list.cameras.back().items.push_back(std::move(item));
        }
        // Directly after the text's item, so the caret lies over its text but under later
        // graphics. An empty text, whose item was dropped, still gets its caret.
        if (focusedText != nullptr && e.graphic == focusedText) {
            DrawItem caret = MakeCaret(e, *focusedText, focused->caretPosition());
            if (!caret.vertices.empty()) {
                list.cameras.back().items.push_back(std::move(caret));
            }
        }
    }
    GuiLabel::AppendTo(list);
}

namespace {

// Without a press the delta is zero and the press position is the event's own. With one, the delta
// counts from press->last, so call this before updating last.
PointerEventData DataFor(const PointerEvent& e, const Press* press) {
    PointerEventData d;
    d.source = e.source;
    d.pointerId = e.id;
    d.button = e.source == PointerSource::Mouse && e.id >= 0 ? e.id : 0;
    d.position = e.position;
    d.pressPosition = press != nullptr ? press->pressPosition : e.position;
    d.delta = press != nullptr ? e.position - press->last : Vector2();
    return d;
}

// Moves one pressed pointer: starts or continues its drag.
void MovePress(Press& p, const PointerEvent& e) {
    PointerEventData d = DataFor(e, &p);
    // One mouse move serves every held button, so id and button come from the press, not from the
    // event.
    d.pointerId = p.id;
    d.button = p.source == PointerSource::Mouse ? p.id : 0;
    p.last = e.position;
    IDragHandler* drag = p.drag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!p.dragging) {
        // Measured from the press, so small steps add up: from (100, 100), a move to (103, 104) is
        // 5 away and waits, and (106, 108) is 10 away and starts the drag.
        if (Vector2::Distance(e.position, p.pressPosition) < CanvasSystem::kDragThreshold) {
            return;
        }
        p.dragging = true;
        IPointerDownHandler* down = p.down.Get();
        // Compared as Object, since two interfaces of one component are different pointer types. A
        // component that handles both keeps its press and gets its up at the release.
        if (down != nullptr && dynamic_cast<Object*>(down) != dynamic_cast<Object*>(drag)) {
            // The drag takes the pointer: the press ends here, without a click.
            p.down = nullptr;
            p.eligibleForClick = false;
            down->OnPointerUp(d);
        }
        drag->OnBeginDrag(d);
    }
    // The move that starts the drag is also its first OnDrag, with the delta since the previous
    // move rather than since the press.
    if (IDragHandler* still = p.drag.Get()) {
        still->OnDrag(d);
    }
}

} // namespace

bool CanvasSystem::HandlePointer(const PointerEvent& event, bool reachable) {
    State& s = GetState();
    auto find = [&s, &event]() {
        return std::find_if(s.presses.begin(), s.presses.end(),
                            [&event](const Press& p) { return p.source == event.source && p.id == event.id; });
    };
    switch (event.phase) {
    case PointerPhase::Down: {
        // A pointer that goes down again has no press left from before (one the router dropped in a reset).
        s.presses.erase(
            std::remove_if(s.presses.begin(), s.presses.end(),
                           [&event](const Press& p) { return p.source == event.source && p.id == event.id; }),
            s.presses.end());
        Graphic* hit = reachable ? RaycastTop(event.position) : nullptr;
        IPointerClickHandler* click = hit != nullptr ? HandlerAbove<IPointerClickHandler>(hit->gameObject()) : nullptr;
        // Comes before the early return, so a press on empty space also takes the keyboard away. A
        // press whose nearest click handler is the field itself leaves it focused.
        if (InputField* field = s.focused.Get(); field != nullptr && dynamic_cast<InputField*>(click) != field) {
            field->DeactivateInputField();
        }
        if (hit == nullptr) {
            return false;
        }
        Press p;
        p.source = event.source;
        p.id = event.id;
        p.down = HandlerAbove<IPointerDownHandler>(hit->gameObject());
        p.click = click;
        p.drag = HandlerAbove<IDragHandler>(hit->gameObject());
        p.pressPosition = p.last = event.position;
        // Stored before the handler is called, so the press is already on record while
        // OnPointerDown runs.
        s.presses.push_back(p);
        if (IPointerDownHandler* down = p.down.Get()) {
            down->OnPointerDown(DataFor(event, &p));
        }
        return true;
    }
    case PointerPhase::Move: {
        if (event.source == PointerSource::Mouse) {
            // By button, looked up again each time: a handler may end presses while it runs.
            std::vector<int> buttons;
            for (const Press& p : s.presses) {
                if (p.source == PointerSource::Mouse) {
                    buttons.push_back(p.id);
                }
            }
            for (int button : buttons) {
                for (Press& p : s.presses) {
                    if (p.source == PointerSource::Mouse && p.id == button) {
                        MovePress(p, event);
                        break;
                    }
                }
            }
            // A held button keeps the move with the canvas wherever the pointer goes; with none
            // held, only `reachable` decides.
            return !buttons.empty() || reachable;
        }
        auto it = find();
        if (it == s.presses.end()) {
            return false;
        }
        MovePress(*it, event);
        return true;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
        auto it = find();
        if (it == s.presses.end()) {
            return event.phase == PointerPhase::Up && reachable;
        }
        // Copied and erased before any handler runs, so what the handlers do to the list leaves
        // the rest of this release unchanged. They are called in the order up, click, end of drag.
        const Press p = *it;
        s.presses.erase(it);
        PointerEventData d = DataFor(event, &p);
        if (IPointerDownHandler* down = p.down.Get()) {
            down->OnPointerUp(d);
        }
        // Looked up after OnPointerUp, so what that handler showed or hid counts for the click.
        Graphic* over = reachable ? RaycastTop(event.position) : nullptr;
        // A Cancel still sends the up and the end of a drag, but no click. The graphic may differ
        // from the pressed one: pressing a button's picture and letting go over its label clicks,
        // as long as both lead up to the same handler.
        if (event.phase == PointerPhase::Up && p.eligibleForClick) {
            IPointerClickHandler* click = p.click.Get();
            if (click != nullptr && over != nullptr &&
                HandlerAbove<IPointerClickHandler>(over->gameObject()) == click) {
                click->OnPointerClick(d);
            }
        }
        if (p.dragging) {
            if (IDragHandler* drag = p.drag.Get()) {
                drag->OnEndDrag(d);
            }
        }
        return over != nullptr;
    }
    }
    return false;
}

InputField* CanvasSystem::focusedInputField() {
    return GetState().focused.Get();
}

// The new field is recorded before the previous one is deactivated, so a look at the focus during
// that call finds the new one. Setting the same field again deactivates nothing.
void CanvasSystem::SetFocusedInputField(InputField* field) {
    State& s = GetState();
    InputField* previous = s.focused.Get();
    s.focused = field;
    if (previous != nullptr && previous != field) {
        previous->DeactivateInputField();
    }
}

// Held pointers are dropped without an up or an end of drag, and the focused field is not
// deactivated.
void CanvasSystem::Reset() {
    State& s = GetState();
    s.presses.clear();
    s.focused = nullptr;
    s.canvasesVersion = 0;
    s.canvases.clear();
    GuiLabel::Reset();
}

} // namespace engine
