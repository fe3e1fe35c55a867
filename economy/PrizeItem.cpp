/*
 * Turns a prize type into a picture and scale for a pooled piece, and switches the trail that
 * shows in flight. Init has to run each time a piece leaves the pool, since the piece still
 * carries the type, picture and trail of its last use.
 */
#include "economy/PrizeItem.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteCollection.h"
#include "scene_framework/VoDirector.h"

#include <string>

namespace {

struct Picture {
    bool collectable = false;
    std::string frame;
    float scale = 0.0f;
};

Picture PictureOf(int packIndex, int type) {
    switch (type) {
    case 0:
        return {false, "icon_game_hint", 0.6f};
    case 1:
        return {false, "icon_game_shuffer", 0.6f};
    case 2:
        return {false, "icon_game_bomb", 0.6f};
    case 3:
        return {false, "icon_mission_time", 0.5f};
    case 99:
        return {false, "icon_top_coin", 0.6f};
    default:
        // Collectable frames are named by pack and slot: pack 4 with type 12 gives "c_4_2".
        if (type >= 10 && type <= 13)
            return {true, "c_" + std::to_string(packIndex) + "_" + std::to_string(type - 10), 0.7f};
        // The empty frame name marks an unknown type, and Init then leaves picture and scale
        // alone.
        return {};
    }
}

} // namespace

void PrizeItem::Init(int packIndex, int prizeType) {
    type = prizeType;
    if (engine::GameObject* t = trail.Get())
        t->SetActive(false);
    engine::Sprite* image = itemImage.Get();
    const Picture picture = PictureOf(packIndex, prizeType);
    if (image == nullptr || picture.frame.empty())
        return;
    VoDirector* director = VoDirector::instance();
    if (director != nullptr) {
        const auto& atlas = picture.collectable ? director->atlasPopupCollect : director->atlasComCollect;
        if (atlas)
            image->SetSprite(atlas, picture.frame);
    }
    image->transform()->SetLocalScale({picture.scale, picture.scale, 1.0f});
}

void PrizeItem::SetTrailOn() {
    if (engine::GameObject* t = trail.Get())
        t->SetActive(true);
}
