/*
 * Fits a sprite to a camera in answer to an event rather than by polling. Awake registers the
 * handler, and OnAdaptiveMainCamera does the rest each time the event arrives with a usable
 * camera. The camera must already have its final size when it is announced, because its view is
 * read only then.
 */
#include "foundation/ToolAdaptiveBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"

void ToolAdaptiveBackground::Awake() {
    EventManager::AddEventListener(
        EventKey::ADAPTIVE_CAMERA,
        EventManager::Listener::Method(this, &ToolAdaptiveBackground::OnAdaptiveMainCamera, "OnAdaptiveMainCamera"));
}

void ToolAdaptiveBackground::OnAdaptiveMainCamera(EventMessageArgs* args) {
    engine::Camera* camera = args != nullptr ? args->Get<engine::Camera*>("ADAPTIVE_CAMERA") : nullptr;
    engine::Sprite* sprite = GetComponent<engine::Sprite>();
    const engine::SpriteDefinition* frame = sprite != nullptr ? sprite->CurrentSprite() : nullptr;
    // The size checks also protect the divisions by the sprite's width and height below.
    if (camera == nullptr || frame == nullptr || frame->size().x <= 0.0f || frame->size().y <= 0.0f) {
        AppConfig::LogWarning("spriteRenderer为空或者camera为空");
        return;
    }
    engine::Transform* cameraTransform = camera->transform();
    cameraTransform->SetRotation(engine::Quaternion::identity());

    // The sprite's own size in world units at scale 1.
    const engine::Vector2 spriteSize = frame->size();
    float viewWidth = 1.0f;
    float viewHeight = 1.0f;
    if (camera->orthographic()) {
        viewHeight = 2.0f * camera->orthographicSize();
        // At size 6.4 on a 720 x 1280 screen the view is 7.2 x 12.8, so a sprite of 3.6 x 6.4 gets
        // the scale 2 on both axes.
        viewWidth =
            viewHeight / static_cast<float>(engine::Screen::height()) * static_cast<float>(engine::Screen::width());
    }
    const engine::Vector3 cameraPosition = cameraTransform->position();
    // The camera's world x and y are written as a local position, so the two centres coincide when
    // the parent adds no offset, turn or scale. A camera at local z -10 puts the sprite at z 10.
    transform()->SetLocalPosition({cameraPosition.x, cameraPosition.y, -cameraTransform->localPosition().z});
    // The depth scale is 0: the background is flat.
    transform()->SetLocalScale({viewWidth / spriteSize.x, viewHeight / spriteSize.y, 0.0f});
}
