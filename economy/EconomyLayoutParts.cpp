/*
 * Small helpers that add one object to a popup's tree. AddIcon and AddPicture both start from
 * AddNode but size the picture differently: AddIcon scales the object's transform, which its
 * children inherit, while AddPicture sets the scale on the sprite.
 */
#include "economy/EconomyLayoutParts.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteDefinition.h"

engine::GameObject* AddNode(engine::Transform* parent, const char* name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

engine::Sprite* AddSprite(engine::GameObject* object, const std::shared_ptr<const engine::SpriteCollection>& atlas,
                          const char* frame) {
    auto* sprite = object->AddComponent<engine::Sprite>();
    // Without an atlas the component is still added and returned, so a caller can store it or
    // reach its object.
    if (atlas != nullptr)
        sprite->SetSprite(atlas, frame);
    return sprite;
}

engine::Sprite* AddIcon(engine::Transform* parent, const char* name,
                        const std::shared_ptr<const engine::SpriteCollection>& atlas, const char* frame,
                        engine::Vector3 position, float scale) {
    engine::GameObject* object = AddNode(parent, name, position);
    object->transform()->SetLocalScale({scale, scale, 1.0f});
    return AddSprite(object, atlas, frame);
}

engine::Sprite* AddPicture(engine::Transform* parent, const char* name,
                           const std::shared_ptr<const engine::SpriteCollection>& atlas, const char* frame,
                           engine::Vector3 position, engine::Vector2 size) {
    auto* sprite = AddNode(parent, name, position)->AddComponent<engine::Sprite>();
    // The scale is worked out from the frame's own size, so it is set only once SetSprite has
    // succeeded. A frame of 100 by 50 pixels with a size of 200 by 200 gets the scale 2 by 4.
    if (atlas != nullptr && sprite->SetSprite(atlas, frame)) {
        const engine::Vector2 pixels = sprite->CurrentSprite()->pixelSize();
        sprite->SetScale({size.x / pixels.x, size.y / pixels.y, 1.0f});
    }
    return sprite;
}
