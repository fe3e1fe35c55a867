#pragma once
// The mascot view: seven outfit layers drawn over the mascot's body (body clothing in three parts, the head, face
// and body accessories and the body accessory's extra part), each showing a sprite of the closet. It reads and
// writes what the mascot wears in the saved mascot record: Init dresses it from the record, the dress-up scene
// changes clothes, rolls back try-ons and saves. Pooled as "Tobbin" (the clear popup's mascot); the board's
// mascot finds it through ITobbinView.
#include "board_view/ITobbinView.h"
#include "engine/core/Ref.h"
#include "foundation/KWRecycler.h"

#include <array>
#include <string>

namespace Data {
class Character;
class CharacterItem;
} // namespace Data
namespace engine {
class Sprite;
}

class VoTobbin : public KWRecycler, public ITobbinView {
public:
    static constexpr int kPieceCategoryCount = 4;
    static constexpr int kSetCategory = 4;

    VoTobbin() = default;
    VoTobbin(const VoTobbin&) = default;

    // Set by the layout: the mascot's own look and the seven outfit layers.
    engine::Ref<engine::Sprite> body;
    engine::Ref<engine::Sprite> clothBody;
    engine::Ref<engine::Sprite> clothRightArm;
    engine::Ref<engine::Sprite> clothLeftArm;
    engine::Ref<engine::Sprite> accHead;
    engine::Ref<engine::Sprite> accFace;
    engine::Ref<engine::Sprite> accBody;
    engine::Ref<engine::Sprite> accBodyParts;

    // The mascot holder of the game data while dressed; null before Init.
    Data::Character* character = nullptr;
    // The number worn per category 0 to 3, -1 for none.
    std::array<int, kPieceCategoryCount> currentWearingItems{-1, -1, -1, -1};
    bool isWearSetItem = false;
    int setItemIndex = -1;

    // Reads the saved outfit and wears the owned items of it.
    void Init() override;
    // Clears the sprite of all seven layers.
    void UndressAll();
    // Wears the item (a piece, or a full set in place of everything).
    void ChangeCloth(const Data::CharacterItem& item);
    // Takes off the item's category (a full set: everything).
    void Undress(const Data::CharacterItem& item);
    // Restores the saved outfit for the item's category (a full set or a saved set: the whole outfit).
    void RollBack(const Data::CharacterItem& item);
    // Writes what is worn to the mascot record and saves it; an unowned piece keeps the saved one.
    // An unowned set, or an unowned piece over a saved set, leaves the record as it was.
    void SaveCurrentWearing();
    // Whether the worn set, or a worn piece, is only tried on (exists and is not owned).
    bool WearsUnownedItem() const;
    bool HasAlreadyPutOn(const Data::CharacterItem& item) const;
    int GetCurrentWearIndex(int category) const;

    void Reset() override { KWRecycler::Reset(); }

protected:
    void Awake() override;

private:
    // The item of that category and number when it exists and is owned.
    static const Data::CharacterItem* OwnedItem(int category, int number);
    // Shows the closet's sprite of that name on the layer, or clears the layer; whether it was found.
    static bool ShowCloth(engine::Sprite* layer, int category, const std::string& spriteName);
    static void Clear(engine::Sprite* layer);
    void ApplySetAdjustments(const std::string& name);
};
