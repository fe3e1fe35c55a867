#include "engine/render/Graphics.h"

#include "engine/render/Font.h"
#include "engine/render/SpriteCollection.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipBox.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenClip.h"
#include "engine/render/TextureResidency.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

namespace {

// Exact comparisons: a change of a fraction of a pixel can still move a rasterised edge.
bool SameVertices(const std::vector<DrawVertex>& a, const std::vector<DrawVertex>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const DrawVertex& p = a[i];
        const DrawVertex& q = b[i];
        if (p.position.x != q.position.x || p.position.y != q.position.y || p.uv.x != q.uv.x || p.uv.y != q.uv.y ||
            !(p.color == q.color)) {
            return false;
        }
    }
    return true;
}

bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

std::uint64_t VersionOf(const DrawItem& item) {
    return item.texture ? item.texture->version() : 0;
}

// Whether `next` draws the picture `last` drew, given the texture versions `last` was presented with. What only
// names or orders the items (object names, layers, queues, depths) does not matter once the order is fixed. With
// `butDecorative`, items that both frames draw as decorative are not compared.
bool SamePicture(const DrawList& next, const DrawList& last, const std::vector<std::uint64_t>& lastVersions,
                 bool butDecorative = false) {
    if (next.screenWidth != last.screenWidth || next.screenHeight != last.screenHeight ||
        next.cameras.size() != last.cameras.size()) {
        return false;
    }
    std::size_t k = 0;
    for (std::size_t c = 0; c < next.cameras.size(); ++c) {
        const CameraDraw& a = next.cameras[c];
        const CameraDraw& b = last.cameras[c];
        if (!(a.pixelRect == b.pixelRect) || a.clearFlags != b.clearFlags ||
            !SameColor(a.backgroundColor, b.backgroundColor) || a.items.size() != b.items.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.items.size(); ++i, ++k) {
            const DrawItem& p = a.items[i];
            const DrawItem& q = b.items[i];
            if (butDecorative && p.decorative && q.decorative) {
                continue;
            }
            const bool sameNumber = p.verticesNumber != 0 && p.verticesNumber == q.verticesNumber;
            if (p.texture != q.texture || k >= lastVersions.size() || VersionOf(p) != lastVersions[k] ||
                p.grey != q.grey || !SameColor(p.color, q.color) ||
                (!sameNumber && !SameVertices(p.vertices, q.vertices))) {
                return false;
            }
        }
    }
    return k == lastVersions.size();
}

// Exact, field by field (the vectors' own == allows a small distance).
bool SameProjection(const Camera::Projection& a, const Camera::Projection& b) {
    const Quaternion& p = a.inverseRotation;
    const Quaternion& q = b.inverseRotation;
    return p.x == q.x && p.y == q.y && p.z == q.z && p.w == q.w && a.turned == b.turned &&
           a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
           a.orthographic == b.orthographic && a.orthographicSize == b.orthographicSize && a.aspect == b.aspect &&
           a.tanHalfFieldOfView == b.tanHalfFieldOfView && a.viewCenterOffset.x == b.viewCenterOffset.x &&
           a.viewCenterOffset.y == b.viewCenterOffset.y && a.pixelRect == b.pixelRect;
}

// The local placements from the transform up to its root: with the renderer's own key, all its triangles depend on.
void AddChainKey(const Transform* t, GeometryKey& key) {
    for (; t != nullptr; t = t->parent()) {
        key.Add(t->localPosition());
        key.Add(t->localRotation());
        key.Add(t->localScale());
    }
}

// The box that clips what is drawn under `t` (as ClipBox::Above finds it: the first box on the nearest object that
// has one, when it is enabled), of `boxes`, the boxes of the loaded scenes in find order. Every object above an
// active renderer is active, so its boxes are among them.
const ClipBox* ClipBoxAbove(const Transform* t, const std::vector<ClipBox*>& boxes) {
    if (boxes.empty()) {
        return nullptr;
    }
    for (; t != nullptr; t = t->parent()) {
        for (const ClipBox* box : boxes) {
            if (box->IsAlive() && box->transform() == t) {
                if (box->enabled()) {
                    return box;
                }
                break;
            }
        }
    }
    return nullptr;
}

// A projection kept per camera that sees a renderer; more than this (a renderer under many moving cameras) drops the
// oldest.
constexpr std::size_t kKeptProjections = 4;

} // namespace

struct Graphics::State {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
    DrawList last;
    FrameChange change = FrameChange::Picture;
    // The list before the last, emptied of what it named: the next frame is built into it.
    DrawList spare;
    // The pixel versions of the last presented frame's textures, item by item (0: untextured): the textures
    // themselves are shared, so only these tell that one was rewritten since.
    std::vector<std::uint64_t> presentedVersions;
    bool presentedAny = false;
    bool presentRequested = true;
    int frames = 0;
    int presented = 0;
    // Numbers the triangles and projections the renderers keep. Never reset: a renderer that outlives a reset must
    // not meet its old numbers again.
    std::uint64_t keptNumbers = 0;
    GeometryKey scratchKey;
    // The enabled-or-not cameras and renderers of the loaded scenes in find order, as of foundVersion (a
    // detail::LoadedComponentsVersion value; 0: not found yet).
    std::uint64_t foundVersion = 0;
    std::vector<Renderer*> foundRenderers;
    std::vector<Camera*> foundCameras;
    // The clip boxes of the loaded scenes, found with them: most frames have none, and asking each renderer's
    // chain of objects for one every frame cost more than building the rest of the frame.
    std::vector<ClipBox*> foundClipBoxes;
    // Owned by the installed hook only: it expires when the frame loop drops its hooks (an engine reset).
    std::weak_ptr<int> hookAlive;
    int hookToken = -1;
    OverlaySource overlay;
};

Graphics::State& Graphics::GetState() {
    static State state;
    return state;
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    State& s = GetState();
    s.backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    // A new back end has no picture yet.
    s.presentRequested = true;
}

void Graphics::RequestPresent() {
    State& s = GetState();
    s.presentRequested = true;
    s.backend->Invalidate();
}

RenderBackend& Graphics::backend() {
    return *GetState().backend;
}

void Graphics::SetOverlaySource(OverlaySource source) {
    GetState().overlay = std::move(source);
}

DrawList Graphics::BuildDrawList() {
    DrawList list;
    BuildInto(list);
    return list;
}

void Graphics::BuildInto(DrawList& list) {
    // The entries and items of `list` are taken for the cameras' entries, so their vertex buffers are used again.
    std::vector<CameraDraw> recycled = std::move(list.cameras);
    list.cameras.clear();
    list.screenWidth = Screen::width();
    list.screenHeight = Screen::height();
    AppendCameraDraws(list, recycled);
    // Copied first: the source may replace itself while it runs.
    if (OverlaySource overlay = GetState().overlay) {
        const std::size_t first = list.cameras.size();
        overlay(list);
        PlaceOverlayDraws(list, first);
    }
}

void Graphics::PlaceOverlayDraws(DrawList& list, std::size_t first) {
    std::vector<CameraDraw>& draws = list.cameras;
    // Mostly every overlay entry lies over every camera, and the order is already right.
    if (first == 0 || first >= draws.size() || draws[first].depth > draws[first - 1].depth) {
        return;
    }
    std::vector<CameraDraw> placed;
    placed.reserve(draws.size());
    std::size_t overlay = first;
    for (std::size_t c = 0; c < first; ++c) {
        while (overlay < draws.size() && draws[overlay].depth <= draws[c].depth) {
            placed.push_back(std::move(draws[overlay++]));
        }
        placed.push_back(std::move(draws[c]));
    }
    for (; overlay < draws.size(); ++overlay) {
        placed.push_back(std::move(draws[overlay]));
    }
    draws = std::move(placed);
}

const Renderer::Kept& Graphics::CurrentGeometry(const Renderer& renderer) {
    State& s = GetState();
    Renderer::Kept& kept = renderer.kept();
    GeometryKey& key = s.scratchKey;
    key.Clear();
    key.SetHolds(false);
    AddChainKey(renderer.transform(), key);
    const bool keyed = renderer.GeometryKeyOf(key);
    if (keyed && kept.built && key == kept.key) {
        return kept;
    }
    // The kept key holds what it names, so no other object takes an address in it while it stands. A renderer
    // that cannot key its triangles is built every frame, and its key is never compared.
    kept.key.Clear();
    kept.key.SetHolds(true);
    if (keyed) {
        AddChainKey(renderer.transform(), kept.key);
        renderer.GeometryKeyOf(kept.key);
    }
    kept.geometry = RenderGeometry{};
    renderer.BuildGeometry(kept.geometry);
    kept.position = renderer.transform()->position();
    kept.built = keyed;
    kept.geometryNumber = ++s.keptNumbers;
    kept.projected.clear();
    return kept;
}

const Renderer::Kept::Projected& Graphics::ProjectedGeometry(const Renderer& renderer,
                                                             const Camera::Projection& projection) {
    Renderer::Kept& kept = renderer.kept();
    for (const Renderer::Kept::Projected& p : kept.projected) {
        if (p.geometryNumber == kept.geometryNumber && SameProjection(p.projection, projection)) {
            return p;
        }
    }
    if (kept.projected.size() >= kKeptProjections) {
        kept.projected.erase(kept.projected.begin());
    }
    Renderer::Kept::Projected& p = kept.projected.emplace_back();
    p.projection = projection;
    p.geometryNumber = kept.geometryNumber;
    p.number = ++GetState().keptNumbers;
    p.vertices.reserve(kept.geometry.vertices.size());
    for (const DrawVertex& v : kept.geometry.vertices) {
        p.vertices.push_back({projection.WorldToScreen(v.position), v.uv, v.color});
    }
    return p;
}

void Graphics::AppendCameraDraws(DrawList& list, std::vector<CameraDraw>& recycled) {
    struct Entry {
        Renderer* renderer;
        const Renderer::Kept* kept; // found on first use, shared by the cameras that see it
        const ClipBox* clip;        // the box that cuts what it draws, also found on first use
    };
    // Cameras and renderers found in one walk over the scenes (as Camera::AllCameras and FindObjectsOfType find
    // them), walked again only when the scenes' make-up changed.
    State& s = GetState();
    if (s.foundVersion == 0 || s.foundVersion != detail::LoadedComponentsVersion()) {
        s.foundRenderers.clear();
        s.foundCameras.clear();
        s.foundClipBoxes.clear();
        detail::VisitLoadedComponents([&s](Component* c) {
            // Every object's first component is its transform: no cast needed to pass it over.
            if (c->gameObject() != nullptr && c == static_cast<Component*>(c->gameObject()->transform())) {
                return false;
            }
            if (auto* r = dynamic_cast<Renderer*>(c)) {
                s.foundRenderers.push_back(r);
            } else if (auto* camera = dynamic_cast<Camera*>(c)) {
                s.foundCameras.push_back(camera);
            } else if (auto* box = dynamic_cast<ClipBox*>(c)) {
                s.foundClipBoxes.push_back(box);
            }
            return false;
        });
        s.foundVersion = detail::LoadedComponentsVersion();
    }
    std::vector<Camera*> cameras;
    for (Camera* camera : s.foundCameras) {
        if (camera->IsAlive() && camera->isActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    std::vector<Entry> renderers;
    for (Renderer* r : s.foundRenderers) {
        if (r->IsAlive() && r->isActiveAndEnabled()) {
            renderers.push_back({r, nullptr, nullptr});
        }
    }
    if (cameras.empty()) {
        return;
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });

    std::size_t nextRecycled = 0;
    for (Camera* camera : cameras) {
        // Read once: the camera's transform chain would otherwise be walked for every vertex.
        const Camera::Projection projection = camera->projection();
        CameraDraw draw = nextRecycled < recycled.size() ? std::move(recycled[nextRecycled++]) : CameraDraw{};
        draw.cameraName = camera->name();
        draw.camera = camera;
        draw.depth = camera->depth();
        draw.pixelRect = camera->pixelRect();
        draw.clearFlags = camera->clearFlags();
        draw.backgroundColor = camera->backgroundColor();
        // The drawing order first (render queue, then farther first, stable), so the items are made in place.
        struct Order {
            int renderQueue;
            float depth;
            Entry* entry;
        };
        std::vector<Order> order;
        for (Entry& e : renderers) {
            if (!camera->CullsLayer(e.renderer->gameObject()->layer())) {
                continue;
            }
            if (e.kept == nullptr) {
                e.kept = &CurrentGeometry(*e.renderer);
                e.clip = ClipBoxAbove(e.renderer->transform(), s.foundClipBoxes);
            }
            if (e.kept->geometry.vertices.empty()) {
                continue;
            }
            order.push_back({e.renderer->renderQueue(), projection.WorldToCamera(e.kept->position).z, &e});
        }
        std::stable_sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
            if (a.renderQueue != b.renderQueue) {
                return a.renderQueue < b.renderQueue;
            }
            return a.depth > b.depth;
        });
        draw.items.resize(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Entry& e = *order[i].entry;
            DrawItem& item = draw.items[i];
            // A used item keeps only its buffers: its vertices' and its name's.
            std::vector<DrawVertex> buffer = std::move(item.vertices);
            std::string name = std::move(item.objectName);
            buffer.clear();
            item = DrawItem{};
            item.vertices = std::move(buffer);
            item.objectName = std::move(name);
            item.objectName = e.renderer->name();
            item.renderer = e.renderer;
            item.layer = e.renderer->gameObject()->layer();
            item.renderQueue = order[i].renderQueue;
            item.depth = order[i].depth;
            item.decorative = e.renderer->decorativeMotion();
            const RenderGeometry& geometry = e.kept->geometry;
            item.texture = geometry.texture;
            item.color = geometry.color;
            item.grey = geometry.grey;
            const Renderer::Kept::Projected& projected = ProjectedGeometry(*e.renderer, projection);
            if (e.clip != nullptr) {
                // Cut to the box as this camera sees it; numbered 0, as no kept vertices match these.
                AppendClippedTriangles(projected.vertices, e.clip->ScreenRect(*camera), item.vertices);
            } else {
                item.vertices.assign(projected.vertices.begin(), projected.vertices.end());
                item.verticesNumber = projected.number;
            }
        }
        list.cameras.push_back(std::move(draw));
    }
}

void Graphics::Render() {
    State& s = GetState();
    // Built into the list of the frame before the last, whose buffers fit this one's.
    DrawList next = std::move(s.spare);
    BuildInto(next);
    ++s.frames;
    // The art this frame draws is decoded now if it was let go; art no frame has drawn for a while is let go.
    if (TextureResidency::Frame(next, [&s](const std::shared_ptr<const Texture>& texture) {
            s.backend->Upload(texture);
        }) > 0) {
        s.backend->DropReleased();
    }
    const bool compared = s.presentedAny && !s.presentRequested;
    const bool unchanged = compared && SamePicture(next, s.last, s.presentedVersions);
    s.change = unchanged ? FrameChange::None
               : compared && SamePicture(next, s.last, s.presentedVersions, true) ? FrameChange::Decorative
                                                                                  : FrameChange::Picture;
    std::swap(s.last, next);
    // What the older list names (objects, textures) is let go now, as it would be if the list were dropped.
    for (CameraDraw& camera : next.cameras) {
        camera.camera = nullptr;
        for (DrawItem& item : camera.items) {
            item.renderer = nullptr;
            item.graphic = nullptr;
            item.texture.reset();
        }
    }
    s.spare = std::move(next);
    if (unchanged) {
        return;
    }
    s.presentedVersions.clear();
    for (const CameraDraw& camera : s.last.cameras) {
        for (const DrawItem& item : camera.items) {
            s.presentedVersions.push_back(VersionOf(item));
        }
    }
    s.presentedAny = true;
    s.presentRequested = false;
    ++s.presented;
    s.backend->Present(s.last);
}

int Graphics::framesPresented() {
    return GetState().presented;
}

const DrawList& Graphics::lastDrawList() {
    return GetState().last;
}

Graphics::FrameChange Graphics::lastFrameChange() {
    return GetState().change;
}

int Graphics::framesRendered() {
    return GetState().frames;
}

void Graphics::EnsureRenderHook() {
    State& s = GetState();
    if (!s.hookAlive.expired()) {
        return;
    }
    auto alive = std::make_shared<int>(0);
    s.hookAlive = alive;
    s.hookToken = Engine::AddHook(FramePhase::Render, [alive] { Graphics::Render(); });
}

void Graphics::Reset() {
    State& s = GetState();
    if (!s.hookAlive.expired()) {
        Engine::RemoveHook(s.hookToken);
    }
    s.backend = std::make_unique<NullRenderBackend>();
    TextureResidency::Reset();
    s.last.Clear();
    s.change = FrameChange::Picture;
    s.spare.Clear();
    s.presentedVersions.clear();
    s.presentedAny = false;
    s.presentRequested = true;
    s.frames = 0;
    s.presented = 0;
    s.hookAlive.reset();
    s.hookToken = -1;
    s.overlay = nullptr;
    s.foundVersion = 0;
    s.foundRenderers.clear();
    s.foundCameras.clear();
    s.foundClipBoxes.clear();
    s.scratchKey.Clear();
    // Fonts and atlases hold textures of the backend just dropped: a new backend loads its own.
    Font::Reset();
    SpriteCollection::Reset();
}

} // namespace engine
