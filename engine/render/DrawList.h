#pragma once
// One frame as the render pass hands it to a back end, and as tests read it: per camera (in drawing order), each
// renderer's triangles in screen space (x and y in Screen pixels from the lower-left corner, z the distance from
// the camera), with its texture, colour and object name.
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawVertex.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Renderer;

struct DrawItem {
    std::string objectName;
    Ref<Renderer> renderer;
    // The canvas graphic drawn, for a canvas's item (a renderer's item has its renderer instead).
    Ref<Component> graphic;
    int layer = 0;
    int renderQueue = 0;
    // The distance of the renderer's transform from the camera, which orders the items.
    float depth = 0.0f;
    std::shared_ptr<const Texture> texture; // null: untextured
    Color color = Color::white();
    bool grey = false;
    // Drawn for motion that only decorates (Graphic::SetDecorativeMotion, Renderer::SetDecorativeMotion): its changes
    // alone do not keep the window at its full frame rate.
    bool decorative = false;
    std::vector<DrawVertex> vertices; // three per triangle, screen space
    // The render pass's number for these vertices when it kept them (0: none): items of equal numbers have equal
    // vertices.
    std::uint64_t verticesNumber = 0;

    // The box around the vertices in screen pixels (x, y); empty at 0 when there are none.
    Rect ScreenRect() const;
    // The object the item was drawn for: its renderer's or its canvas graphic's; null once that is gone.
    const GameObject* DrawnObject() const;
};

struct CameraDraw {
    std::string cameraName;
    Ref<Camera> camera; // null for a canvas's entry and the labels'
    // The camera's depth; for a canvas's entry its stack depth (Canvas.h), the labels' over every camera.
    float depth = 0.0f;
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::black();
    std::vector<DrawItem> items; // back to front
};

struct DrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    // In drawing order: ascending depth, each canvas's entry after the cameras of a lower depth and before those of
    // its depth or more.
    std::vector<CameraDraw> cameras;

    // Every item drawn for objects of that name, under every camera, in drawing order.
    std::vector<const DrawItem*> Find(std::string_view objectName) const;
    // The object names in drawing order (cameras one after another).
    std::vector<std::string> ObjectNames() const;
    // The item drawn last over that screen point (x, y in pixels from the lower-left corner): one of its triangles
    // covers it, inside its entry's view rectangle, with some of its colour showing (a triangle counts whole,
    // whatever its texture's clear pixels); null when none.
    const DrawItem* TopItemAt(Vector2 point) const;
    void Clear() {
        cameras.clear();
        screenWidth = screenHeight = 0;
    }
};

} // namespace engine
