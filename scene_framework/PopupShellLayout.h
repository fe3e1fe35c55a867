#pragma once
// What every popup built in code shares: its member frame (camera and curtain), a backdrop that dims whatever lies
// below while it is open, a sliced panel of the page atlas at the popup's origin, and the elastic movement that
// brings the panel in from below and takes it out downwards. The caller adds its handler and the panel's contents,
// then finishes the popup, which puts every object on the popup's layer and leaves it inactive until it is shown.
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "scene_framework/SceneMemberLayout.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Object;
class TextMesh;
class ToolkitButton;
} // namespace engine

class PopupAnimation;

// The dark brown ink of popup and screen texts.
inline constexpr engine::Color kPopupInk{0.24f, 0.18f, 0.12f, 1.0f};

struct PopupShell {
    SceneMember built;
    std::shared_ptr<const engine::SpriteCollection> atlas; // "atlases/pages"; null when the art is missing
    engine::GameObject* bg = nullptr;
    engine::GameObject* panel = nullptr;
    PopupAnimation* animation = nullptr;
};

// A sliced frame of `atlas` on `object` at a size in design pixels (nothing drawn when the art is missing).
engine::Sprite* AddSlicedFrame(engine::GameObject* object, const std::shared_ptr<const engine::SpriteCollection>& atlas,
                               const char* frame, engine::Vector2 size);

// An object `name` under `parent` at `position` and a uniform `scale` showing the frame of `atlas` at its own size
// (nothing drawn when the art is missing).
engine::Sprite* AddPopupPicture(engine::Transform* parent, const char* name,
                                const std::shared_ptr<const engine::SpriteCollection>& atlas, const char* frame,
                                engine::Vector3 position, float scale = 1.0f);

// A centred text mesh on `object`.
engine::TextMesh* AddLabel(engine::GameObject* object, const std::string& text, int size, engine::Color color);

// An object `name` under `parent` at `position` carrying a centred text mesh.
engine::TextMesh* AddLabelObject(engine::Transform* parent, const char* name, engine::Vector3 position,
                                 const std::string& text, int size, engine::Color color);

// A button under `parent`: a sliced frame of `atlas` at a size in design pixels, a tap box of that size and, when
// `caption` is not empty, a white caption "label". Its click runs `onClick` while `owner` lives.
engine::ToolkitButton* AddPopupButton(engine::Transform* parent, const char* name,
                                      const std::shared_ptr<const engine::SpriteCollection>& atlas, const char* frame,
                                      engine::Vector3 position, engine::Vector2 size, const std::string& caption,
                                      engine::Object* owner, std::function<void()> onClick);

// The member `name` under the popup root on `layer`, with its backdrop dimmed to `dimAlpha` and its panel.
PopupShell BuildPopupShell(const std::string& name, engine::Transform* popupRoot, int layer, const char* panelFrame,
                           engine::Vector2 panelSize, float dimAlpha);

// The popup's handler `T` on its member, given the member's camera and curtain.
template <class T> T* AddPopupHandler(const PopupShell& shell) {
    T* handler = shell.built.member->AddComponent<T>();
    handler->cam = shell.built.cam;
    handler->curtain = shell.built.curtain;
    return handler;
}

// Every object of the popup on its layer; the member inactive until the scene manager shows it.
void FinishPopupShell(const PopupShell& shell, int layer);
