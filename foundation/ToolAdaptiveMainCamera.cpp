#include "foundation/ToolAdaptiveMainCamera.h"

#include "engine/core/Variant.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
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

    switch (engine::Screen::orientation()) {
    case engine::ScreenOrientation::LandscapeLeft:
    case engine::ScreenOrientation::LandscapeRight:
        camera->SetOrthographicSize(camera->orthographicSize() * kDesignAspect * (screenHeight / screenWidth));
        break;
    case engine::ScreenOrientation::Portrait:
        if (!adapterHeight) {
            camera->SetOrthographicSize(camera->orthographicSize() * kDesignAspect * (screenHeight / screenWidth));
        } else {
            const float aspect = camera->aspect();
            camera->SetOrthographicSize(aspect >= kDesignAspect ? kDesignSize : kDesignAspect * kDesignSize / aspect);
        }
        break;
    default:
        break;
    }
    EventManager::DispatchEvent(EventKey::ADAPTIVE_CAMERA, engine::Variant(camera));
}
