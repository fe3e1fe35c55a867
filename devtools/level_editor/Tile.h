#pragma once
// A tile of the level editor: shows its index's frame, scales with the baby-bird block it stands for, and tells
// its listener where on the grid the mouse hovers, presses and releases over it. Its tap item brings the hover.
#include "devtools/level_editor/IBoardInput.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace LevelEditor {

class Tile : public engine::Behaviour {
public:
    using RequiredComponents = engine::Requires<engine::Sprite, engine::BoxCollider, engine::TapItem>;

    Tile() = default;
    Tile(const Tile&) = default;

    // 95 to 98 show "tile_98", 0 or less the plain "tile", any other index "tile_" + the index.
    int Index() const { return index; }
    void SetIndex(int value);
    // A face-down memory tile.
    bool MemorialTile() const { return index == 94; }
    // The side of the tile's square in grid cells: the three larger baby-bird blocks cover more.
    int TileScale() const;
    // Scales the sprite and the collider (from their sizes at wake-up) to the block's size.
    void SetTileScale();

    engine::Vector2 Center() const;
    engine::Vector2 Size() const;
    bool EnableInput() const;
    void SetEnableInput(bool enable);
    engine::Color TileColor() const;
    void SetTileColor(const engine::Color& color);

    // Places the tile for a camera and a listener, painted white.
    void ResetTile(engine::Vector3 location, engine::Camera* camera, IBoardInput* listener);
    // 0 while the left button goes down or is held, else 1 for the right one, else -1.
    int GetMouseIndex() const;
    // The grid location under the mouse: for a baby-bird block the cell below the mouse on the tile's layer
    // (zero when there is none), else the tile's location moved by the quarter of the tile the mouse is on.
    engine::Vector3 GetLocationAtMouse() const;

    engine::Vector3 Location;
    // How far each layer is shifted on the grid, in world units.
    engine::Vector2 offset;
    engine::Ref<IBoardInput> listener;
    engine::Ref<engine::Sprite> sprite;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::Camera> cam;
    engine::Vector3 hoverLocation;
    int enabledFrame = -1;
    engine::Vector3 initColliderSize = engine::Vector3::one();
    engine::Vector3 initColliderCenter;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool IsHit() const;
    void OnHover(bool staying);

    int index = 0;
};

} // namespace LevelEditor
