/*
 * Translates mouse activity over an editor tile into grid locations for its listener. Hovering and
 * presses arrive through the tap item's events in OnHover, whereas releases are polled in Update;
 * both take the location from GetLocationAtMouse and confirm a press or release with IsHit. Awake
 * must run before SetTileScale, because it stores the collider's original size and centre from
 * which each scaling starts. The index chooses the picture, the scale and the way the location is
 * worked out.
 */
#include "devtools/level_editor/Tile.h"

#include "board_rules/Tile.h"
#include "devtools/level_editor/Cell.h"
#include "devtools/level_editor/MousePick.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TapRouter.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

#include <string>

namespace LevelEditor {

namespace {
bool IsBabyBird(int index) {
    return index >= 95 && index <= 98;
}
} // namespace

void Tile::SetIndex(int value) {
    // Stored before the sprite check, so the scale and location rules follow the new index even
    // without a sprite.
    index = value;
    engine::Sprite* s = sprite.Get();
    if (s == nullptr) {
        return;
    }
    if (IsBabyBird(value)) {
        s->SetSprite("tile_98");
    } else if (value <= 0) {
        s->SetSprite("tile");
    } else {
        s->SetSprite("tile_" + std::to_string(value));
    }
}

int Tile::TileScale() const {
    // The editor's blocks take the cells the board gives the same face.
    return ::Tile::BoundScaleOfFace(index);
}

// Works from the wake-up measures and not the current ones, so repeated calls do not multiply: a
// scale of 2 gives factor 1 and a scale of 4 gives factor 2, however often it is called.
void Tile::SetTileScale() {
    // A normal tile is two cells wide; a baby-bird block's sprite and collider grow with its cells.
    const float factor = static_cast<float>(TileScale()) / 2.0f;
    if (engine::Sprite* s = sprite.Get()) {
        s->SetScale({factor, factor, 1.0f});
    }
    if (engine::BoxCollider* c = boxCollider.Get()) {
        c->SetSize(initColliderSize * factor);
        c->SetCenter(initColliderCenter * factor);
    }
}

engine::Vector2 Tile::Center() const {
    const engine::BoxCollider* c = boxCollider.Get();
    return c != nullptr ? engine::Vector2(c->center()) : engine::Vector2();
}

engine::Vector2 Tile::Size() const {
    const engine::BoxCollider* c = boxCollider.Get();
    return c != nullptr ? engine::Vector2(c->size()) : engine::Vector2();
}

bool Tile::EnableInput() const {
    const engine::BoxCollider* c = boxCollider.Get();
    return c != nullptr && c->enabled();
}

void Tile::SetEnableInput(bool enable) {
    if (engine::BoxCollider* c = boxCollider.Get()) {
        c->SetEnabled(enable);
    }
}

engine::Color Tile::TileColor() const {
    const engine::Sprite* s = sprite.Get();
    return s != nullptr ? s->color() : engine::Color::white();
}

void Tile::SetTileColor(const engine::Color& color) {
    if (engine::Sprite* s = sprite.Get()) {
        s->SetColor(color);
    }
}

void Tile::ResetTile(engine::Vector3 location, engine::Camera* camera, IBoardInput* boardInput) {
    Location = location;
    cam = camera;
    listener = boardInput;
    SetTileColor(engine::Color::white());
}

// The left button wins when both are down.
int Tile::GetMouseIndex() const {
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0)) {
        return 0;
    }
    if (engine::Input::GetMouseButtonDown(1) || engine::Input::GetMouseButton(1)) {
        return 1;
    }
    return -1;
}

engine::Vector3 Tile::GetLocationAtMouse() const {
    const engine::Camera* camera = cam.Get();
    const engine::BoxCollider* collider = boxCollider.Get();
    if (camera == nullptr || collider == nullptr) {
        return engine::Vector3::zero();
    }
    const engine::Vector3 point = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    if (IsBabyBird(index)) {
        // The block spans several cells: the cell under the mouse, with the layer's shift undone, says where it
        // is. The ray starts just behind the cells' plane (depth 0) and runs towards the camera; zero off the grid.
        const engine::Ray ray({point.x - offset.x * Location.z, point.y - offset.y * Location.z, 0.01f},
                              engine::Vector3::back());
        // Another collider may win the ray; without a Cell on it the answer is zero, just as when
        // nothing is hit.
        const engine::BoxCollider* hit = engine::TapRouter::Raycast(ray);
        const Cell* cell = hit != nullptr ? hit->GetComponent<Cell>() : nullptr;
        if (cell == nullptr) {
            return engine::Vector3::zero();
        }
        return {cell->Location.x, cell->Location.y, Location.z};
    }
    // A normal tile covers two cells by two and Location is its lower left one, so the right half
    // adds 1 to x and the upper half 1 to y. At (4, 6, 1) with the mouse right of the centre and
    // below it the result is (5, 6, 1); a point exactly on the centre counts as right and upper.
    const engine::Vector3 center = collider->bounds().center;
    engine::Vector3 location = Location;
    if (point.x >= center.x) {
        location.x += 1.0f;
    }
    if (point.y >= center.y) {
        location.y += 1.0f;
    }
    return location;
}

void Tile::Awake() {
    boxCollider = GetComponent<engine::BoxCollider>();
    sprite = GetComponent<engine::Sprite>();
    if (engine::BoxCollider* c = boxCollider.Get()) {
        initColliderSize = c->size();
        initColliderCenter = c->center();
    }
    if (engine::TapItem* item = GetComponent<engine::TapItem>()) {
        // Enter passes false and so only reports the hover; a press is reported from the over
        // event alone.
        item->onMouseEnter += engine::Delegate<engine::TapItem*>::Bind(this, "OnMouseEnter",
                                                                       [this](engine::TapItem*) { OnHover(false); });
        item->onMouseOver +=
            engine::Delegate<engine::TapItem*>::Bind(this, "OnMouseOver", [this](engine::TapItem*) { OnHover(true); });
        item->onMouseExit += engine::Delegate<engine::TapItem*>::Bind(
            this, "OnMouseExit", [this](engine::TapItem*) { hoverLocation = engine::Vector3::zero(); });
    }
}

void Tile::OnEnable() {
    enabledFrame = engine::Time::frameCount();
}

void Tile::Update() {
    IBoardInput* board = listener.Get();
    // The frame of enabling is skipped: a tile switched on during a mouse release could otherwise
    // report that same release as its own.
    if (!EnableInput() || enabledFrame == engine::Time::frameCount() || board == nullptr) {
        return;
    }
    const bool leftUp = engine::Input::GetMouseButtonUp(0);
    // The pick comes last, as it casts a ray and matters only when a button went up. If both went
    // up in one frame, just the left is reported.
    if ((!leftUp && !engine::Input::GetMouseButtonUp(1)) || !IsHit()) {
        return;
    }
    if (leftUp) {
        board->OnMouseLeftUp(GetLocationAtMouse());
    } else {
        board->OnMouseRightUp(GetLocationAtMouse());
    }
}

bool Tile::IsHit() const {
    return MousePick(cam.Get(), boxCollider.Get());
}

void Tile::OnHover(bool staying) {
    hoverLocation = GetLocationAtMouse();
    IBoardInput* board = listener.Get();
    if (board == nullptr) {
        return;
    }
    board->OnMouseHover(hoverLocation, GetMouseIndex());
    if (!staying || !(engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1)) || !IsHit()) {
        return;
    }
    // Listener and location are read afresh, because the hover call above may have changed the
    // listener or moved the tile.
    if ((board = listener.Get()) != nullptr) {
        board->OnMouseDown(GetLocationAtMouse(), GetMouseIndex());
    }
}

} // namespace LevelEditor
