#pragma once
// Small builders the economy's layouts share: bare objects and sprites of an atlas frame. Nothing is drawn for a
// sprite whose atlas is missing.
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"

#include <memory>

// An empty object `name` under `parent` at `position`.
engine::GameObject* AddNode(engine::Transform* parent, const char* name, engine::Vector3 position);

// A sprite on `object` showing `frame` of `atlas` at its own size.
engine::Sprite* AddSprite(engine::GameObject* object, const std::shared_ptr<const engine::SpriteCollection>& atlas,
                          const char* frame);

// A sprite `name` under `parent` showing `frame` of `atlas` at its own size times `scale`.
engine::Sprite* AddIcon(engine::Transform* parent, const char* name,
                        const std::shared_ptr<const engine::SpriteCollection>& atlas, const char* frame,
                        engine::Vector3 position, float scale = 1.0f);

// A picture drawn `size` design pixels wide and high, whatever the frame's own size.
engine::Sprite* AddPicture(engine::Transform* parent, const char* name,
                           const std::shared_ptr<const engine::SpriteCollection>& atlas, const char* frame,
                           engine::Vector3 position, engine::Vector2 size);
