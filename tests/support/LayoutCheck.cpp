/*
 * Measures where scene objects land on the screen and returns a line of text for each fault found,
 * so an empty list means the layout passed. World objects are turned into pixel rectangles through
 * Cameras, while canvas pieces report their screen rectangle themselves; after that the rules are
 * plain rectangle comparisons. Checker applies the rules for one described screen, and DrawnRects
 * and BoardClearOfControls use the same helpers on objects the caller picks. All of it is read
 * from the live scene during the call, so cameras, screen size and objects must be in place
 * beforehand.
 */
#include "tests/support/LayoutCheck.h"

#include "board_view/TileUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/services/AdCardView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace layout_check {

namespace {

// Half a pixel: what a rectangle may stray over an edge through rounding.
constexpr float kSlack = 0.5f;

std::string PathOf(const engine::GameObject* object) {
    // Starts with the object's own name and puts each ancestor's in front, so a button under a
    // panel under a root reads "root/panel/button".
    std::string path = object->name();
    for (const engine::Transform* t = object->transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name() + "/" + path;
    }
    return path;
}

std::string Pixels(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "x %.1f..%.1f, y %.1f..%.1f", r.xMin(), r.xMax(), r.yMin(), r.yMax());
    return text;
}

// The slack widens the outer rectangle on all four sides: against an edge at 1080, a right side at
// 1080.4 is still inside and one at 1080.6 is not. The order of arguments matters, and several
// checks swap them on purpose: Inside(safe_, r) asks whether r covers the whole safe area.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// Here the slack works the other way: the overlap must be deeper than half a pixel, so a rectangle
// parked just off the screen or touching its edge doesn't count as reaching it.
bool Reaches(const engine::Rect& r, const engine::Rect& screen) {
    return r.xMax() > screen.xMin() + kSlack && r.xMin() < screen.xMax() - kSlack &&
           r.yMax() > screen.yMin() + kSlack && r.yMin() < screen.yMax() - kSlack;
}

// Where the ad banner's strip lies: at the bottom of the safe area, as the game asks for it.
engine::Rect BannerStrip() {
    return engine::AdCardView::StripPixels({}, engine::AdPosition::Bottom);
}

// The ad service's own objects (its strip takes its own taps).
bool IsAdService(const engine::GameObject* object) {
    // Climbs to the topmost ancestor and compares its name, so an object at any depth below that
    // root belongs to the service.
    const engine::Transform* t = object->transform();
    while (t->parent() != nullptr)
        t = t->parent();
    return t->gameObject()->name() == engine::AdCardView::kRootName;
}

engine::Rect ScreenRect() {
    return {0.0f, 0.0f, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// The cameras that draw and hit-test each layer: the enabled one of highest depth whose mask has it.
class Cameras {
public:
    // The camera list is taken once, here. Make a new Cameras after cameras are added, removed or
    // switched, or it will go on using the old list and the cached choices.
    Cameras() : cameras_(engine::Camera::AllCameras()) {}

    const engine::Camera* For(const engine::GameObject* object) {
        const int layer = object->layer();
        // A cached null is a valid answer too: it records that no camera draws the layer, and
        // saves searching again.
        if (auto found = byLayer_.find(layer); found != byLayer_.end()) {
            return found->second;
        }
        const engine::Camera* drawing = nullptr;
        // Walking from the back finds the highest depth first, which relies on AllCameras listing
        // cameras by rising depth. A true CullsLayer is read here as "this camera draws the
        // layer".
        for (auto it = cameras_.rbegin(); it != cameras_.rend() && drawing == nullptr; ++it) {
            if ((*it)->CullsLayer(layer)) {
                drawing = *it;
            }
        }
        byLayer_[layer] = drawing;
        return drawing;
    }

    // A world box on the screen, through the camera of `object`; none when no camera draws it.
    std::optional<engine::Rect> OnScreen(const engine::GameObject* object, engine::Vector3 min, engine::Vector3 max) {
        const engine::Camera* camera = For(object);
        if (camera == nullptr) {
            return std::nullopt;
        }
        // Only two opposite corners are projected, so the result fits a box seen straight on by a
        // camera that isn't rolled. The min and max below put the corners back in order if the
        // projection swaps them.
        const engine::Vector3 a = camera->WorldToScreenPoint(min);
        const engine::Vector3 b = camera->WorldToScreenPoint(max);
        return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }

private:
    std::vector<engine::Camera*> cameras_;
    std::map<int, const engine::Camera*> byLayer_;
};

// A component that doesn't implement IColorTarget has no alpha to read and counts as visible.
bool Invisible(const engine::Component* component) {
    const auto* colored = dynamic_cast<const engine::IColorTarget*>(component);
    return colored != nullptr && colored->GetColor().a <= 0.0f;
}

// What a shown renderer or canvas graphic covers on the screen; none for what is hidden, invisible, empty or
// drawn by no camera.
std::optional<engine::Rect> Drawn(Cameras& cameras, const engine::Renderer* renderer) {
    if (!renderer->isActiveAndEnabled() || Invisible(renderer)) {
        return std::nullopt;
    }
    const engine::Bounds b = renderer->bounds();
    if (b.size.x <= 0.0f || b.size.y <= 0.0f) {
        return std::nullopt;
    }
    return cameras.OnScreen(renderer->gameObject(), b.min(), b.max());
}

// No camera is needed here, because the RectTransform already gives its rectangle in screen
// pixels.
std::optional<engine::Rect> Drawn(const engine::Graphic* graphic) {
    if (!graphic->isActiveAndEnabled() || Invisible(graphic) || graphic->rectTransform() == nullptr) {
        return std::nullopt;
    }
    const engine::Rect r = graphic->rectTransform()->screenRect();
    if (r.width == 0.0f || r.height == 0.0f) {
        return std::nullopt;
    }
    return r;
}

// Collects the faults of one screen, sharing one Cameras among all the checks so that each layer's
// camera is looked up once.
class Checker {
public:
    explicit Checker(const ScreenPieces& shown)
        : shown_(shown), screen_(ScreenRect()), safe_(engine::Screen::safeArea()) {}

    // The first three checks search the whole scene whatever the caller listed; the rest look only
    // at the pieces named in ScreenPieces. The faults are moved out at the end, so a Checker is
    // good for one run.
    std::vector<std::string> Run() {
        CheckColliders();
        CheckCanvasButtons();
        CheckBannerStrip();
        for (const engine::GameObject* piece : shown_.whole) {
            CheckWhole(piece);
        }
        for (const engine::GameObject* backdrop : shown_.backdrops) {
            CheckBackdrop(backdrop);
        }
        if (shown_.board != nullptr) {
            CheckBoard(shown_.board);
        }
        return std::move(faults_);
    }

private:
    // The screen and safe area go into each message along with the rectangle, so a failure can be
    // understood from its text alone.
    void Fault(const engine::GameObject* object, const std::string& what, const engine::Rect& where) {
        faults_.push_back(shown_.name + ": " + PathOf(object) + " " + what + " (" + Pixels(where) + "; screen " +
                          Pixels(screen_) + ", safe area " + Pixels(safe_) + ")");
    }

    void CheckColliders() {
        for (const engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
            if (!box->isActiveAndEnabled()) {
                continue;
            }
            const engine::Bounds b = box->bounds();
            // A box flat along x or y takes no tap on the screen.
            if (b.size.x <= 0.0f || b.size.y <= 0.0f) {
                continue;
            }
            const std::optional<engine::Rect> r = cameras_.OnScreen(box->gameObject(), b.min(), b.max());
            if (!r || !Reaches(*r, screen_)) {
                continue;
            }
            // A box that covers the safe area is taken for a full-screen tap catcher and must then
            // cover the whole screen. With a screen of y 0..2000 and a safe area of y 100..1900, a
            // full-width box of y 0..2000 passes, while one of y 50..1950 leaves strips open at
            // both ends. A smaller box must lie within the safe area instead, so y 60..160 is a
            // fault.
            if (Inside(safe_, *r)) {
                if (!Inside(screen_, *r)) {
                    Fault(box->gameObject(), "catches taps over the safe area but leaves some of the screen open", *r);
                }
            } else if (!Inside(*r, safe_)) {
                Fault(box->gameObject(), "takes taps outside the safe area", *r);
            }
        }
    }

    void CheckCanvasButtons() {
        for (const engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
            const engine::RectTransform* rect = button->GetComponent<engine::RectTransform>();
            if (!button->isActiveAndEnabled() || rect == nullptr) {
                continue;
            }
            const engine::Rect r = rect->screenRect();
            // Unlike colliders, canvas buttons get no exception for covering everything: a
            // full-screen button is a fault wherever the safe area is smaller than the screen.
            if (Reaches(r, screen_) && !Inside(r, safe_)) {
                Fault(button->gameObject(), "is a canvas button outside the safe area", r);
            }
        }
    }

    // Nothing but a full-screen tap catcher takes taps where the ad banner's strip lies: full width, at the bottom
    // of the safe area.
    void CheckBannerStrip() {
        const engine::Rect strip = BannerStrip();
        // Controls may sit right on the strip's edge: if the strip ends at y 300, a button
        // starting at 300 passes and one starting at 299 overlaps.
        auto overlaps = [&strip](const engine::Rect& r) {
            return r.xMax() > strip.xMin() + kSlack && r.xMin() < strip.xMax() - kSlack &&
                   r.yMax() > strip.yMin() + kSlack && r.yMin() < strip.yMax() - kSlack;
        };
        for (const engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
            if (!box->isActiveAndEnabled() || IsAdService(box->gameObject()))
                continue;
            const engine::Bounds b = box->bounds();
            if (b.size.x <= 0.0f || b.size.y <= 0.0f)
                continue;
            const std::optional<engine::Rect> r = cameras_.OnScreen(box->gameObject(), b.min(), b.max());
            if (r && overlaps(*r) && !Inside(safe_, *r))
                Fault(box->gameObject(), "takes taps in the ad banner's strip " + Pixels(strip), *r);
        }
        for (const engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
            const engine::RectTransform* rect = button->GetComponent<engine::RectTransform>();
            const engine::Graphic* graphic = button->GetComponent<engine::Graphic>();
            // A button whose graphic isn't a raycast target is passed over as taking no taps; one
            // with no graphic on its own object is still checked.
            if (!button->isActiveAndEnabled() || rect == nullptr || IsAdService(button->gameObject()) ||
                (graphic != nullptr && !graphic->raycastTarget()))
                continue;
            const engine::Rect r = rect->screenRect();
            if (overlaps(r) && !Inside(safe_, r))
                Fault(button->gameObject(), "is a canvas button in the ad banner's strip " + Pixels(strip), r);
        }
    }

    // Drawing is held to the screen and not to the safe area, so art may run under the safe area's
    // margins as long as it isn't cut off.
    void CheckWhole(const engine::GameObject* piece) {
        for (const engine::Renderer* renderer : piece->GetComponentsInChildren<engine::Renderer>()) {
            if (const std::optional<engine::Rect> r = Drawn(cameras_, renderer); r && !Inside(*r, screen_)) {
                Fault(renderer->gameObject(), "is drawn past the screen's edge", *r);
            }
        }
        for (const engine::Graphic* graphic : piece->GetComponentsInChildren<engine::Graphic>()) {
            if (const std::optional<engine::Rect> r = Drawn(graphic); r && !Inside(*r, screen_)) {
                Fault(graphic->gameObject(), "is drawn past the screen's edge", *r);
            }
        }
    }

    void CheckBackdrop(const engine::GameObject* backdrop) {
        const float w = screen_.width;
        const float h = screen_.height;
        // The test points lie half a pixel in from the corners, so a backdrop that falls short by
        // a rounding error still covers them. On a screen 1080 wide they are at x 0.5 and 1079.5.
        const struct {
            const char* name;
            engine::Vector2 point;
        } corners[] = {{"lower left", {kSlack, kSlack}},
                       {"lower right", {w - kSlack, kSlack}},
                       {"upper left", {kSlack, h - kSlack}},
                       {"upper right", {w - kSlack, h - kSlack}}};
        std::vector<engine::Rect> drawn;
        for (const engine::Renderer* renderer : backdrop->GetComponentsInChildren<engine::Renderer>()) {
            if (const std::optional<engine::Rect> r = Drawn(cameras_, renderer)) {
                drawn.push_back(*r);
            }
        }
        // The union serves only the fault text. It starts from the first rectangle because
        // starting from an empty one would stretch it to the origin. With nothing drawn it stays
        // empty and all four corners are reported.
        engine::Rect all = drawn.empty() ? engine::Rect{} : drawn.front();
        for (const engine::Rect& r : drawn) {
            all = engine::Rect::MinMaxRect(std::min(all.xMin(), r.xMin()), std::min(all.yMin(), r.yMin()),
                                           std::max(all.xMax(), r.xMax()), std::max(all.yMax(), r.yMax()));
        }
        for (const auto& corner : corners) {
            // Different renderers may cover different corners, so a backdrop made of several
            // sprites passes. Only the corners are tested, not the area between them.
            const bool covered = std::any_of(drawn.begin(), drawn.end(),
                                             [&](const engine::Rect& r) { return r.Contains(corner.point); });
            if (!covered) {
                Fault(backdrop, std::string("leaves the screen's ") + corner.name + " corner bare", all);
            }
        }
    }

    void CheckBoard(const engine::GameObject* board) {
        int shown = 0;
        for (const TileUI* tile : board->GetComponentsInChildren<TileUI>()) {
            for (const engine::Renderer* renderer : tile->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
                const std::optional<engine::Rect> r = Drawn(cameras_, renderer);
                if (!r) {
                    continue;
                }
                // Counts drawn renderers, including those past the edge; only zero matters below,
                // where a board with nothing drawn would otherwise pass unnoticed.
                ++shown;
                if (!Inside(*r, screen_)) {
                    Fault(renderer->gameObject(), "is a tile drawn past the screen's edge", *r);
                    // One fault per tile is enough, so the tile's other renderers are skipped.
                    break;
                }
            }
        }
        if (shown == 0) {
            faults_.push_back(shown_.name + ": the board " + PathOf(board) + " shows no tile");
        }
    }

    // Held by reference, so the ScreenPieces must outlive the Checker.
    const ScreenPieces& shown_;
    const engine::Rect screen_;
    const engine::Rect safe_;
    Cameras cameras_;
    std::vector<std::string> faults_;
};

// The rectangle around everything shown under `object`; none when nothing of it is drawn.
std::optional<engine::Rect> DrawnWhole(Cameras& cameras, const engine::GameObject* object) {
    // Stays empty until the first drawn renderer, which then seeds the union. Canvas graphics are
    // not looked at, so an object made only of those comes back as none.
    std::optional<engine::Rect> all;
    for (const engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>()) {
        const std::optional<engine::Rect> r = Drawn(cameras, renderer);
        if (!r) {
            continue;
        }
        all = !all ? *r
                   : engine::Rect::MinMaxRect(std::min(all->xMin(), r->xMin()), std::min(all->yMin(), r->yMin()),
                                              std::max(all->xMax(), r->xMax()), std::max(all->yMax(), r->yMax()));
    }
    return all;
}

// Touching edges meet too.
bool Meets(const engine::Rect& a, const engine::Rect& b) {
    // No slack here, which makes this stricter than Reaches: a tile ending at x 500 meets a
    // control starting at 500, and even a hair's gap clears it.
    return a.xMax() >= b.xMin() && a.xMin() <= b.xMax() && a.yMax() >= b.yMin() && a.yMin() <= b.yMax();
}

} // namespace

std::vector<std::string> Check(const ScreenPieces& shown) {
    return Checker(shown).Run();
}

std::vector<std::optional<engine::Rect>> DrawnRects(const std::vector<engine::GameObject*>& objects) {
    Cameras cameras;
    std::vector<std::optional<engine::Rect>> rects;
    for (const engine::GameObject* object : objects) {
        // Null and undrawn objects still get an entry, which keeps each result at the same index
        // as its object.
        rects.push_back(object != nullptr ? DrawnWhole(cameras, object) : std::nullopt);
    }
    return rects;
}

std::vector<std::string> BoardClearOfControls(const std::string& name, const engine::GameObject* board,
                                              const std::vector<engine::GameObject*>& controls) {
    Cameras cameras;
    std::vector<std::string> faults;
    std::vector<std::pair<const engine::GameObject*, engine::Rect>> drawnControls;
    for (const engine::GameObject* control : controls) {
        if (const std::optional<engine::Rect> r = DrawnWhole(cameras, control)) {
            drawnControls.emplace_back(control, *r);
        } else {
            // An undrawn control is a fault in itself; skipping it silently would let the board
            // pass as clear of something never measured. The control pointers must not be null
            // here, unlike in DrawnRects.
            faults.push_back(name + ": the control " + PathOf(control) + " is not drawn");
        }
    }
    int shown = 0;
    for (const TileUI* tile : board->GetComponentsInChildren<TileUI>()) {
        const std::optional<engine::Rect> r = DrawnWhole(cameras, tile->gameObject());
        if (!r) {
            continue;
        }
        // Counts tiles with at least one drawn renderer, each measured as one rectangle around all
        // its parts.
        ++shown;
        const std::string what = name + ": the tile at grid " + std::to_string(tile->X()) + "," +
                                 std::to_string(tile->Y()) + " layer " + std::to_string(tile->Z()) + " (" +
                                 Pixels(*r) + ")";
        if (!Inside(*r, ScreenRect())) {
            faults.push_back(what + " leaves the screen " + Pixels(ScreenRect()));
        }
        // Each tile is compared with each drawn control, so a tile that touches two controls
        // yields two faults. The rectangles are outlines, so transparent corners count as well.
        for (const auto& [control, where] : drawnControls) {
            if (Meets(*r, where)) {
                faults.push_back(what + " meets " + PathOf(control) + " (" + Pixels(where) + ")");
            }
        }
    }
    if (shown == 0) {
        faults.push_back(name + ": the board " + PathOf(board) + " shows no tile");
    }
    return faults;
}

} // namespace layout_check
