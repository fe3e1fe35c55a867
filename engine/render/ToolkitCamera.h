#pragma once
// The sprite toolkit's camera: it sizes the Camera on its object from a native (design) resolution, the resolution
// it renders at (its view rectangle in pixels) and the auto-scale mode of its resolution override. Settings (the
// native resolution, pixels per world unit and the orthographic origin) are its own or those of the toolkit camera
// it inherits them from.
//
// Visible world size: FitHeight shows the native height, (target width x native height / target height) wide;
// FitWidth shows the native width; None shows the target resolution one to one. Native pixels are 1 / pixels per
// unit world units.
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"

namespace engine {

enum class ToolkitOrthographicOrigin { BottomLeft = 0, Center = 1 };
enum class ToolkitAutoScale { None = 0, FitWidth = 1, FitHeight = 2 };

class ToolkitCamera : public Behaviour {
public:
    using RequiredComponents = Requires<Camera>;

    ToolkitCamera() = default;
    ToolkitCamera(const ToolkitCamera&) = default;

    // The Camera on the same object.
    Camera* screenCamera() const;

    // Settings of its own (used unless it inherits).
    Vector2 ownNativeResolution() const { return nativeResolution_; }
    void SetNativeResolution(Vector2 pixels) { nativeResolution_ = pixels; }
    float ownPixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float pixels) { pixelsPerUnit_ = pixels; }
    ToolkitOrthographicOrigin ownOrthographicOrigin() const { return origin_; }
    void SetOrthographicOrigin(ToolkitOrthographicOrigin origin) { origin_ = origin; }

    // The camera it takes its settings from ("inherit settings from"); null: its own.
    ToolkitCamera* inheritSettings() const { return inherit_.Get(); }
    void SetInheritSettings(ToolkitCamera* camera) { inherit_ = camera; }
    // The camera whose settings apply: the end of the inherit chain (itself when it inherits nothing).
    const ToolkitCamera* settingsRoot() const;

    // The settings in effect.
    Vector2 nativeResolution() const { return settingsRoot()->nativeResolution_; }
    float pixelsPerUnit() const { return settingsRoot()->pixelsPerUnit_; }
    ToolkitOrthographicOrigin orthographicOrigin() const { return settingsRoot()->origin_; }

    // The auto-scale mode of its current resolution override (its own, never inherited).
    ToolkitAutoScale autoScale() const { return autoScale_; }
    void SetAutoScale(ToolkitAutoScale mode) { autoScale_ = mode; }

    // The resolution it renders at: its camera's view rectangle in pixels.
    Vector2 targetResolution() const;
    // How many screen pixels one native pixel covers.
    float scale() const;
    // The world rectangle it shows (for a camera without rotation).
    Rect screenExtents() const;

    // Sizes the Camera (orthographic size, view centre for the origin); runs on wake, enable and every late
    // update, so a change of the screen shows on the next frame.
    void UpdateCameraMatrices();

protected:
    void Awake() override { UpdateCameraMatrices(); }
    void OnEnable() override { UpdateCameraMatrices(); }
    void LateUpdate() override { UpdateCameraMatrices(); }

private:
    Vector2 nativeResolution_{720.0f, 1280.0f};
    float pixelsPerUnit_ = Camera::kPixelsPerUnit;
    ToolkitOrthographicOrigin origin_ = ToolkitOrthographicOrigin::Center;
    Ref<ToolkitCamera> inherit_;
    ToolkitAutoScale autoScale_ = ToolkitAutoScale::FitHeight;
};

} // namespace engine
