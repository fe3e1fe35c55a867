#include "engine/render/Graphics.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cstdint>
#include <optional>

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
// names or orders the items (object names, layers, queues, depths) does not matter once the order is fixed.
bool SamePicture(const DrawList& next, const DrawList& last, const std::vector<std::uint64_t>& lastVersions) {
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
            if (p.texture != q.texture || k >= lastVersions.size() || VersionOf(p) != lastVersions[k] ||
                p.grey != q.grey || !SameColor(p.color, q.color) || !SameVertices(p.vertices, q.vertices)) {
                return false;
            }
        }
    }
    return k == lastVersions.size();
}

} // namespace

struct Graphics::State {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
    DrawList last;
    // The pixel versions of the last presented frame's textures, item by item (0: untextured): the textures
    // themselves are shared, so only these tell that one was rewritten since.
    std::vector<std::uint64_t> presentedVersions;
    bool presentedAny = false;
    bool presentRequested = true;
    int frames = 0;
    int presented = 0;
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
    list.screenWidth = Screen::width();
    list.screenHeight = Screen::height();
    AppendCameraDraws(list);
    // Copied first: the source may replace itself while it runs.
    if (OverlaySource overlay = GetState().overlay) {
        overlay(list);
    }
    return list;
}

void Graphics::AppendCameraDraws(DrawList& list) {
    struct Entry {
        Renderer* renderer;
        std::optional<RenderGeometry> geometry; // built on first use, shared by the cameras that see it
    };
    // Cameras and renderers in one walk over the scenes (as Camera::AllCameras and FindObjectsOfType find them).
    std::vector<Camera*> cameras;
    std::vector<Entry> renderers;
    detail::VisitLoadedComponents([&](Component* c) {
        // Every object's first component is its transform: no cast needed to pass it over.
        if (c->gameObject() != nullptr && c == static_cast<Component*>(c->gameObject()->transform())) {
            return false;
        }
        if (auto* r = dynamic_cast<Renderer*>(c)) {
            if (r->isActiveAndEnabled()) {
                renderers.push_back({r, std::nullopt});
            }
        } else if (auto* camera = dynamic_cast<Camera*>(c)) {
            if (camera->isActiveAndEnabled()) {
                cameras.push_back(camera);
            }
        }
        return false;
    });
    if (cameras.empty()) {
        return;
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });

    for (Camera* camera : cameras) {
        // Read once: the camera's transform chain would otherwise be walked for every vertex.
        const Camera::Projection projection = camera->projection();
        CameraDraw draw;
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
            if (!e.geometry) {
                e.geometry.emplace();
                e.renderer->BuildGeometry(*e.geometry);
            }
            if (e.geometry->vertices.empty()) {
                continue;
            }
            order.push_back(
                {e.renderer->renderQueue(), projection.WorldToCamera(e.renderer->transform()->position()).z, &e});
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
            item.objectName = e.renderer->name();
            item.renderer = e.renderer;
            item.layer = e.renderer->gameObject()->layer();
            item.renderQueue = order[i].renderQueue;
            item.depth = order[i].depth;
            item.texture = e.geometry->texture;
            item.color = e.geometry->color;
            item.grey = e.geometry->grey;
            item.vertices.reserve(e.geometry->vertices.size());
            for (const DrawVertex& v : e.geometry->vertices) {
                item.vertices.push_back({projection.WorldToScreen(v.position), v.uv, v.color});
            }
        }
        list.cameras.push_back(std::move(draw));
    }
}

void Graphics::Render() {
    State& s = GetState();
    DrawList next = BuildDrawList();
    ++s.frames;
    const bool unchanged = s.presentedAny && !s.presentRequested && SamePicture(next, s.last, s.presentedVersions);
    s.last = std::move(next);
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
    s.last.Clear();
    s.presentedVersions.clear();
    s.presentedAny = false;
    s.presentRequested = true;
    s.frames = 0;
    s.presented = 0;
    s.hookAlive.reset();
    s.hookToken = -1;
    s.overlay = nullptr;
}

} // namespace engine
