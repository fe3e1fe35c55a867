#include "screens/TopBarLayout.h"

#include "engine/core/Transform.h"

engine::GameObject* BuildTopBar(engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* bar = engine::GameObject::Create("topBar", parent);
    bar->transform()->SetLocalPosition(position);
    return bar;
}
