/*
 * Chooses an orthographic size from the screen's shape and then dispatches the camera to
 * listeners. Adapt does all the work, branching on orientation and adapterHeight. Its event goes
 * out on every path, even when the size was left alone or no camera was found. Sizing has to come
 * before the dispatch, because ToolAdaptiveBackground reads the camera's size inside its handler.
 */
#include "foundation/ToolAdaptiveMainCamera.h"

#include "engine/core/Variant.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ToolkitCamera.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "foundation/ScreenConstants.h"

void ToolAdaptiveMainCamera::Adapt() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) {
        AppConfig::LogWarning("ToolAdaptiveMainCamera on " + name() + ": no camera to size");
        EventManager::DispatchEvent(EventKey::ADAPTIVE_CAMERA, engine::Variant());
        return;
    }
    constexpr float kDesignAspect =
        static_cast<float>(ScreenConstants::screenWidth) / static_cast<float>(ScreenConstants::screenHeight);
    // Half the design height in world units at 100 pixels per unit.
    constexpr float kDesignSize = static_cast<float>(ScreenConstants::screenHeight) / 200.0f;
    const auto screenWidth = static_cast<float>(engine::Screen::width());
    const auto screenHeight = static_cast<float>(engine::Screen::height());
    // Kept from the first call so that a second Adapt does not scale an already scaled size.
    if (!startSize_) {
        startSize_ = camera->orthographicSize();
    }
    const float startSize = *startSize_;

    switch (engine::Screen::orientation()) {
    case engine::ScreenOrientation::LandscapeLeft:
    case engine::ScreenOrientation::LandscapeRight:
        // Keeps the visible width constant whatever the screen: a start size of 6.4 on 1080 x 2400
        // gives 6.4 x 0.5625 x 2.222 = 8, a view 16 high and 7.2 wide.
        camera->SetOrthographicSize(startSize * kDesignAspect * (screenHeight / screenWidth));
        break;
    case engine::ScreenOrientation::Portrait:
        if (!adapterHeight) {
            camera->SetOrthographicSize(startSize * kDesignAspect * (screenHeight / screenWidth));
        } else {
            const float aspect = camera->aspect();
            const bool keepsHeight = aspect >= kDesignAspect;
            // Does not use the start size. An aspect of 0.75 gives 6.4; 0.45 gives 0.5625 x 6.4 /
            // 0.45 = 8. At exactly the design aspect both formulas agree.
            camera->SetOrthographicSize(keepsHeight ? kDesignSize : kDesignAspect * kDesignSize / aspect);
            if (auto* toolkit = GetComponent<engine::ToolkitCamera>()) {
                toolkit->SetAutoScale(keepsHeight ? engine::ToolkitAutoScale::FitHeight
                                                  : engine::ToolkitAutoScale::FitWidth);
                // Comes after the new mode is set and before the event, so listeners do not meet
                // the toolkit camera in its old mode.
                toolkit->UpdateCameraMatrices();
            }
        }
        break;
    default:
        break;
    }
    EventManager::DispatchEvent(EventKey::ADAPTIVE_CAMERA, engine::Variant(camera));
}
