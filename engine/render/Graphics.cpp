#include "engine/render/Graphics.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <optional>

namespace engine {

struct Graphics::State {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
    DrawList last;
    int frames = 0;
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
    GetState().backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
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
    const std::vector<Camera*> cameras = Camera::AllCameras();
    if (cameras.empty()) {
        return;
    }

    struct Entry {
        Renderer* renderer;
        std::optional<RenderGeometry> geometry; // built on first use, shared by the cameras that see it
    };
    std::vector<Entry> renderers;
    for (Renderer* r : FindObjectsOfType<Renderer>()) {
        if (r->isActiveAndEnabled()) {
            renderers.push_back({r, std::nullopt});
        }
    }

    for (Camera* camera : cameras) {
        CameraDraw draw;
        draw.cameraName = camera->name();
        draw.camera = camera;
        draw.depth = camera->depth();
        draw.pixelRect = camera->pixelRect();
        draw.clearFlags = camera->clearFlags();
        draw.backgroundColor = camera->backgroundColor();
        for (Entry& e : renderers) {
            const int layer = e.renderer->gameObject()->layer();
            if (!camera->CullsLayer(layer)) {
                continue;
            }
            if (!e.geometry) {
                e.geometry.emplace();
                e.renderer->BuildGeometry(*e.geometry);
            }
            if (e.geometry->vertices.empty()) {
                continue;
            }
            DrawItem item;
            item.objectName = e.renderer->name();
            item.renderer = e.renderer;
            item.layer = layer;
            item.renderQueue = e.renderer->renderQueue();
            item.depth = camera->WorldToCameraPoint(e.renderer->transform()->position()).z;
            item.texture = e.geometry->texture;
            item.color = e.geometry->color;
            item.grey = e.geometry->grey;
            item.vertices.reserve(e.geometry->vertices.size());
            for (const DrawVertex& v : e.geometry->vertices) {
                item.vertices.push_back({camera->WorldToScreenPoint(v.position), v.uv, v.color});
            }
            draw.items.push_back(std::move(item));
        }
        std::stable_sort(draw.items.begin(), draw.items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.renderQueue != b.renderQueue) {
                return a.renderQueue < b.renderQueue;
            }
            return a.depth > b.depth;
        });
        list.cameras.push_back(std::move(draw));
    }
}

void Graphics::Render() {
    State& s = GetState();
    s.last = BuildDrawList();
    ++s.frames;
    s.backend->Present(s.last);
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
    s.frames = 0;
    s.hookAlive.reset();
    s.hookToken = -1;
    s.overlay = nullptr;
}

} // namespace engine
