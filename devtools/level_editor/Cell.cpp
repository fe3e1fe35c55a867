/*
 * Turns mouse activity over one grid cell into calls on its listener, each with the cell's
 * Location. Presses and releases are polled in Update and checked by a pick through the camera,
 * while hovering comes from the tap item's events bound in Awake. ResetCell must supply camera and
 * listener first: without the camera no pick hits, and without the listener reports are dropped.
 */
#include "devtools/level_editor/Cell.h"

#include "devtools/level_editor/MousePick.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace LevelEditor {

void Cell::ResetCell(engine::Vector3 location, const engine::Color& color, engine::Camera* camera,
                     IBoardInput* boardInput) {
    Location = location;
    cam = camera;
    listener = boardInput;
    if (engine::Sprite* s = Sprite()) {
        s->SetColor(color);
    }
}

// Looked up on first use and kept, so ResetCell does not depend on Awake having run.
engine::Sprite* Cell::Sprite() {
    if (!sprite) {
        sprite = GetComponent<engine::Sprite>();
    }
    return sprite.Get();
}

engine::Vector2 Cell::Size() {
    const engine::BoxCollider* c = Collider();
    return c != nullptr ? engine::Vector2(c->size()) : engine::Vector2();
}

engine::BoxCollider* Cell::Collider() {
    if (!boxCollider) {
        boxCollider = GetComponent<engine::BoxCollider>();
    }
    return boxCollider.Get();
}

int Cell::GetMouseIndex() const {
    return engine::Input::GetMouseButton(0) ? 0 : -1;
}

void Cell::Awake() {
    if (engine::TapItem* item = GetComponent<engine::TapItem>()) {
        item->onMouseEnter +=
            engine::Delegate<engine::TapItem*>::Bind(this, "OnMouseEnter", [this](engine::TapItem*) { OnHover(); });
        item->onMouseOver +=
            engine::Delegate<engine::TapItem*>::Bind(this, "OnMouseOver", [this](engine::TapItem*) { OnHover(); });
    }
}

void Cell::Update() {
    if (engine::Input::GetMouseButtonDown(0) && IsHit()) {
        if (IBoardInput* board = listener.Get()) {
            board->OnMouseDown(Location, GetMouseIndex());
        }
    }
    // Judged by where the mouse is now, so a drag that began on another cell can end on this one.
    if (engine::Input::GetMouseButtonUp(0) && IsHit()) {
        if (IBoardInput* board = listener.Get()) {
            board->OnMouseLeftUp(Location);
        }
    }
}

bool Cell::IsHit() {
    return MousePick(cam.Get(), Collider());
}

void Cell::OnHover() {
    if (IBoardInput* board = listener.Get()) {
        board->OnMouseHover(Location, GetMouseIndex());
    }
}

} // namespace LevelEditor
