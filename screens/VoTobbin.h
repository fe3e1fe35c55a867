#pragma once
// The mascot view, Pemmo: a round bird drawn from its base look, with one slot per outfit category (0 head
// accessory, 1 face accessory, 2 body cloth, 3 body accessory, 4 full set). Init dresses it from the saved mascot
// record. An outfit item shows the frame of "atlases/tutorial" named after the item; an item without such a frame
// is still worn but its slot draws nothing (the outfits' own art comes with the dress-up scene).
#include "board_view/ITobbinView.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace Data {
class CharacterItem;
}
namespace engine {
class Sprite;
}

class VoTobbin : public engine::Behaviour, public ITobbinView {
public:
    static constexpr int kCategoryCount = 5;
    static constexpr int kSetCategory = 4;
    static constexpr const char* kAtlas = "atlases/tutorial";

    VoTobbin() = default;
    VoTobbin(const VoTobbin&) = default;

    // Set by the layout: the base look and the slot of each category.
    engine::Ref<engine::Sprite> body;
    std::array<engine::Ref<engine::Sprite>, kCategoryCount> slots;

    void Init() override;
    // Takes every outfit item off: every slot empty.
    void TakeOffAll();
    // Puts the item on in its category's slot.
    void PutOn(const Data::CharacterItem& item);
    // The name of the item worn in a category; empty when none.
    const std::string& WornItem(int category) const;

private:
    std::array<std::string, kCategoryCount> worn_;
};
