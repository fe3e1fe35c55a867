#pragma once
// The scene objects and templates of the pages, built in code. BuildUIRoot makes "UIRoot" with "Global" (the
// screen canvas the three page layers go under) and "UICamera"; RegisterPageTemplates registers each page's
// template under its class name, where the page loader finds it. Each template has its own layout file.
#include "engine/core/GameObject.h"

#include <memory>
#include <string_view>

namespace engine {
class Image;
class SpriteCollection;
class Text;
} // namespace engine

// "UIRoot" with "Global" and "UICamera" in the scene being built (or the active one).
engine::GameObject* BuildUIRoot();
// Idempotent; the loader calls it before it looks for a resource template.
void RegisterPageTemplates();

engine::GameObject* BuildUIDLoadingTemplate();
engine::GameObject* BuildUIDFloatingMsgTemplate();
engine::GameObject* BuildUIDTopTipsTemplate();
engine::GameObject* BuildUIDInternalAdTemplate();
engine::GameObject* BuildUIDDoubleTemplate();

namespace page_layout {
// The atlas of the page frames; null (logged once by the engine) when the art is not built.
std::shared_ptr<const engine::SpriteCollection> Atlas();
// A child with a rectangle of that size, anchored at its parent's centre.
engine::GameObject* Node(std::string_view name, engine::Transform* parent, float width, float height, float x = 0.0f,
                         float y = 0.0f);
// A child covering its parent.
engine::GameObject* Stretched(std::string_view name, engine::Transform* parent);
// A sliced image of a page frame (plain colour when the art is missing); taps pass through unless asked.
engine::Image* Frame(engine::GameObject* obj, std::string_view frame, bool takesTaps = false);
engine::Text* Label(engine::GameObject* obj, std::string_view text, int size);
} // namespace page_layout
