#pragma once
#include <cstdint>
// A camera: what part of the world shows in which part of the screen. Orthographic (the half height of the view
// in world units, and the aspect) or perspective (vertical field of view, near and far planes). Cameras draw in
// ascending depth; each draws (and hit-tests) only the layers set in its culling mask.
//
// Spaces: world; viewport (0,0 at the lower-left and 1,1 at the upper-right of the camera's view rectangle, z the
// distance in front of the camera in world units); screen (pixels of the Screen from its lower-left corner, z as in
// the viewport). The camera looks along its transform's forward axis (+z), so larger z is farther away.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Ray.h"

#include <vector>

namespace engine {

enum class CameraClearFlags {
    Skybox = 1, // drawn as the solid background: there is no sky
    SolidColor = 2,
    Depth = 3,   // keeps the colours below (an overlay camera)
    Nothing = 4, // keeps everything
};

class Camera : public Behaviour {
public:
    // The design view: 720 x 1280 pixels at 100 pixels per world unit.
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr float kDesignOrthographicSize = 6.4f;

    Camera() = default;
    Camera(const Camera&) = default;

    // The first enabled camera marked as the main camera (isMainCamera), in scene order; null when none.
    static Camera* main();
    // Enabled cameras on active objects, ascending depth; equal depths in scene order.
    static std::vector<Camera*> AllCameras();
    static int allCamerasCount() { return static_cast<int>(AllCameras().size()); }

    bool isMainCamera() const { return isMainCamera_; }
    void SetIsMainCamera(bool main) { isMainCamera_ = main; }

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Degrees, vertical.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    // Width over height: the view rectangle's pixel aspect unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }
    // Where the orthographic view's centre lies relative to the camera's position, in world units along the
    // camera's right and up axes: (0, 0) by default; (half width, half height) puts the camera at the view's
    // lower-left corner.
    Vector2 viewCenterOffset() const { return viewCenterOffset_; }
    void SetViewCenterOffset(Vector2 offset) { viewCenterOffset_ = offset; }

    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // The view rectangle as fractions of the screen (0..1, from the lower-left corner); clamped when read.
    Rect rect() const;
    void SetRect(Rect viewport) { rect_ = viewport; }
    // The view rectangle in screen pixels.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // One bit per scene-object layer (0 to GameObject::kLayerCount - 1); every layer by default.
    std::uint64_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint64_t mask) { cullingMask_ = mask; }
    bool CullsLayer(int layer) const;
    // The mask bit of one layer; a layer outside the range is an error (logged) and gives no bit, so it is never
    // drawn in silence by accident.
    static std::uint64_t LayerBit(int layer);
    static constexpr std::uint64_t kAllLayers = ~std::uint64_t{0};

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Orthographic: from the near plane straight along the view; perspective: from the camera through the point.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // A world point in the camera's own axes (x right, y up, z forward), without the camera's scale.
    Vector3 WorldToCameraPoint(Vector3 world) const;
    Vector3 CameraToWorldPoint(Vector3 local) const;

    // The camera as it stands now, read once for projecting many points (a frame's vertices): the same results
    // as WorldToCameraPoint, WorldToViewportPoint and WorldToScreenPoint, which use it.
    struct Projection {
        Quaternion inverseRotation;
        // False for an unturned camera, whose rotation leaves every point where it is: not applied per vertex.
        bool turned = true;
        Vector3 position;
        bool orthographic = true;
        float orthographicSize = 0.0f;
        float aspect = 1.0f;
        float tanHalfFieldOfView = 0.0f;
        Vector2 viewCenterOffset;
        Rect pixelRect;

        Vector3 WorldToCamera(Vector3 world) const;
        Vector3 WorldToViewport(Vector3 world) const;
        Vector3 WorldToScreen(Vector3 world) const;
    };
    Projection projection() const;

protected:
    void OnEnable() override;

private:
    bool isMainCamera_ = false;
    bool orthographic_ = true;
    float orthographicSize_ = kDesignOrthographicSize;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float aspect_ = 0.0f; // 0: from the pixel rectangle
    Vector2 viewCenterOffset_;
    float depth_ = 0.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_ = Color::black();
    std::uint64_t cullingMask_ = kAllLayers;
};

} // namespace engine
