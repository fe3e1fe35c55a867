#include "screens/VoTobbin.h"

#include "data/schema/DataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"

namespace {

// The item of that category and number when the game data has it and the player collected it.
const Data::CharacterItem* CollectedItem(const Data::Root& root, int category, int number) {
    if (number < 0) {
        return nullptr;
    }
    Data::CharacterItem* item = root.GetCharacterItemWithNumber(category, number);
    return item != nullptr && item->record().isCollected ? item : nullptr;
}

const std::string kNone;

} // namespace

void VoTobbin::Init() {
    transform()->SetLocalRotation(engine::Quaternion::identity());
    transform()->SetLocalScale(engine::Vector3::one());
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || root->character == nullptr) {
        engine::Log::Error("VoTobbin.Init : no mascot record is loaded");
        TakeOffAll();
        return;
    }
    const Data::CharacterRecord worn = root->character->record();
    TakeOffAll();
    if (worn.isWearSetItem) {
        if (const Data::CharacterItem* set = CollectedItem(*root, kSetCategory, worn.setItemIndex)) {
            PutOn(*set);
        }
        return;
    }
    const int numbers[4] = {worn.headAcc, worn.faceAcc, worn.bodyCloth, worn.bodyAcc};
    for (int category = 0; category < 4; ++category) {
        if (const Data::CharacterItem* item = CollectedItem(*root, category, numbers[category])) {
            PutOn(*item);
        }
    }
}

void VoTobbin::TakeOffAll() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        worn_[i].clear();
        if (engine::Sprite* slot = slots[i].Get()) {
            slot->gameObject()->SetActive(false);
        }
    }
}

void VoTobbin::PutOn(const Data::CharacterItem& item) {
    if (item.category < 0 || item.category >= kCategoryCount) {
        engine::Log::Error("VoTobbin.PutOn : " + item.name + " has no outfit category " +
                           std::to_string(item.category));
        return;
    }
    const auto category = static_cast<std::size_t>(item.category);
    worn_[category] = item.name;
    engine::Sprite* slot = slots[category].Get();
    if (slot == nullptr) {
        return;
    }
    const auto atlas = engine::SpriteCollection::Get(kAtlas);
    const bool drawn = atlas != nullptr && atlas->Find(item.name) != nullptr && slot->SetSprite(atlas, item.name);
    slot->gameObject()->SetActive(drawn);
}

const std::string& VoTobbin::WornItem(int category) const {
    return category >= 0 && category < kCategoryCount ? worn_[static_cast<std::size_t>(category)] : kNone;
}
