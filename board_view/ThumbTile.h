#pragma once
// A pooled tile sprite whose colour can be set (a small tile drawn on a thumbnail or a card).
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "foundation/KWRecycler.h"

namespace engine {
class Sprite;
}

class ThumbTile : public KWRecycler {
public:
    ThumbTile() = default;
    ThumbTile(const ThumbTile&) = default;

    engine::Ref<engine::Sprite> tileImage;

    void SetColor(engine::Color color);
};
