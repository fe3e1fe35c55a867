#pragma once
// A grid cell of the level editor: tells its listener when the left button goes down or up on it and when the
// mouse hovers over it. Its tap item brings the hover.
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

class Cell : public engine::Behaviour {
public:
    using RequiredComponents = engine::Requires<engine::Sprite, engine::BoxCollider, engine::TapItem>;

    Cell() = default;
    Cell(const Cell&) = default;

    // Places the cell for a camera and a listener; the colour tints its sprite.
    void ResetCell(engine::Vector3 location, const engine::Color& color, engine::Camera* camera, IBoardInput* listener);
    engine::Sprite* Sprite();
    engine::Vector2 Size();
    // 0 while the left button is held, else -1.
    int GetMouseIndex() const;

    engine::Vector3 Location;
    engine::Ref<IBoardInput> listener;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Sprite> sprite;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::BoxCollider* Collider();
    bool IsHit();
    void OnHover();
};

} // namespace LevelEditor
