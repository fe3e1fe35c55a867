/*
 * Tints the tile's sprite and does nothing when tileImage is empty.
 */
#include "board_view/ThumbTile.h"

#include "engine/render/Sprite.h"

void ThumbTile::SetColor(engine::Color color) {
    if (engine::Sprite* image = tileImage.Get()) {
        image->SetColor(color);
    }
}
