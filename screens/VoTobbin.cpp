/*
 * Dresses the mascot by putting outfit sprites on seven layers and moving them into place. Init
 * takes the saved record and puts on what the player owns through ChangeCloth, which builds the
 * sprite names from category and item name and applies the tables below. The view keeps its own
 * state, either piece numbers or a set number, with -1 for nothing. Trying on changes only that
 * state; SaveCurrentWearing writes it to the record and RollBack returns to the record. Both need
 * Init first, which stores the record's pointer.
 */
#include "screens/VoTobbin.h"

#include "data/schema/DataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/ZendaDebuger.h"
#include "screens/Closet.h"

#include <string_view>

namespace {

using engine::Vector3;

struct Place {
    std::string_view name;
    Vector3 position;
    float scaleX;
    float scaleY;
};

// Where each named outfit sits on the mascot; a name that is not listed leaves its layer where it was.
constexpr Place kHeadPlaces[] = {
    {"cap", {0.0f, 1.43f, -0.1f}, 0.6f, 0.6f},
    {"schoolribbon", {0.024f, 1.34f, -0.1f}, 0.5f, 0.5f},
    {"witchhat", {0.0f, 1.381f, -0.1f}, 0.55f, 0.55f},
    {"afro", {0.0f, 1.34f, -0.1f}, 0.52f, 0.5f},
    {"applehat", {-0.013f, 1.327f, -0.1f}, 0.51f, 0.56f},
    {"swimminghat", {0.0f, 1.332f, -0.05f}, 0.5f, 0.6f},
    {"hibiscus", {-0.148f, 1.149f, -0.1f}, 0.5f, 0.65f},
    {"fedora", {0.126f, 1.318f, -0.1f}, 0.55f, 0.6f},
    {"ribbon", {-0.163f, 1.299f, -0.1f}, 0.4f, 0.4f},
    {"beachhat", {-0.05f, 1.309f, -0.1f}, 0.5f, 0.5f},
    {"santahat", {0.048f, 1.398f, -0.1f}, 0.53f, 0.5f},
    {"mushroom", {0.103f, 1.394f, -0.1f}, 0.52f, 0.5f},
    {"flowerband", {0.0f, 1.243f, -0.1f}, 0.6f, 0.6f},
};

// "cheekstar" and "blusher" lie at z -0.03 and the others at -0.06, the same split as the default
// position in ChangeCloth. This table is applied after that default, so its depth is the one that
// counts for a listed name.
constexpr Place kFacePlaces[] = {
    {"cheekstar", {0.0f, 0.5f, -0.03f}, 0.45f, 0.5f},     {"heartglasses", {0.014f, 0.44f, -0.06f}, 0.52f, 0.7f},
    {"mustache", {0.018f, 0.518f, -0.06f}, 0.73f, 0.73f}, {"sunglasses", {0.0f, 0.456f, -0.06f}, 0.55f, 0.6f},
    {"blusher", {0.0f, 0.5f, -0.03f}, 0.5f, 0.5f},        {"rudolph", {0.0f, 0.563f, -0.06f}, 0.52f, 0.5f},
    {"glasses", {0.009f, 0.54f, -0.06f}, 0.45f, 0.5f},    {"snorkelmask", {0.0f, 0.511f, -0.06f}, 0.45f, 0.5f},
};

// One row places three layers: the body with separate x and y scales, and the two arms with one
// scale for both axes. Depth is not in the row because all three share kBodyZ.
struct BodyPlace {
    std::string_view name;
    float bodyX, bodyY, bodyScaleX, bodyScaleY;
    float rightX, rightY, leftX, leftY, armScale;
};
constexpr float kBodyZ = -0.05f;
constexpr BodyPlace kBodyPlaces[] = {
    {"sweater", -0.059f, -0.506f, 0.76f, 0.65f, 0.054f, 0.054f, -0.076f, 0.054f, 0.55f},
    {"seekout", 0.0f, -0.062f, 0.7f, 0.68f, -0.054f, -0.01f, 0.087f, 0.004f, 0.57f},
    {"wintercoat", 0.0f, -0.431f, 0.7f, 0.68f, 0.062f, 0.056f, -0.037f, 0.058f, 0.57f},
    {"witch", 0.0f, 0.0f, 0.57f, 0.85f, -0.017f, 0.052f, -0.025f, 0.095f, 0.57f},
    {"tshirt", -0.055f, -0.42f, 0.65f, 0.6f, 0.006f, 0.053f, -0.011f, 0.058f, 0.55f},
    {"schooluniform", -0.042f, -0.239f, 0.65f, 0.55f, 0.049f, 0.052f, -0.066f, 0.037f, 0.57f},
    {"hawaiian", -0.054f, -0.48f, 0.65f, 0.65f, 0.002f, -0.031f, -0.036f, -0.025f, 0.55f},
    {"tailcoat", -0.025f, -0.418f, 0.73f, 0.7f, 0.017f, 0.035f, -0.037f, 0.037f, 0.57f},
    {"aloha", -0.021f, -0.327f, 0.68f, 0.6f, 0.006f, 0.053f, -0.011f, 0.058f, 0.55f},
};

constexpr float kBodyAccZ = -0.06f;
constexpr Place kBodyAccPlaces[] = {
    {"ball", {0.0f, -1.093f, kBodyAccZ}, 0.73f, 0.73f},
    {"flowerbag", {0.0f, -1.093f, kBodyAccZ}, 0.73f, 0.73f},
    {"pack", {0.0f, -0.751f, kBodyAccZ}, 0.5f, 0.45f},
    {"tube", {-0.024f, -0.99f, kBodyAccZ}, 0.64f, 0.64f},
    {"beachbag", {-0.024f, -0.764f, kBodyAccZ}, 0.64f, 0.64f},
    {"acorn", {-0.024f, -1.006f, kBodyAccZ}, 0.7f, 0.9f},
    {"cristalball", {-0.024f, -0.782f, kBodyAccZ}, 0.64f, 0.64f},
};

void Put(engine::Sprite* layer, Vector3 position) {
    if (layer != nullptr) {
        layer->transform()->SetLocalPosition(position);
    }
}

// Sets the scale as well; the shorter overload leaves the layer with the scale it already has.
void Put(engine::Sprite* layer, Vector3 position, float scaleX, float scaleY) {
    if (layer != nullptr) {
        layer->transform()->SetLocalPosition(position);
        layer->transform()->SetLocalScale({scaleX, scaleY, 1.0f});
    }
}

// Uses the first row with the name and stops. Without a match nothing is touched, so a position
// set just before the call stays in force.
template <std::size_t N> void ApplyPlace(const Place (&table)[N], engine::Sprite* layer, std::string_view name) {
    for (const Place& place : table) {
        if (place.name == name) {
            Put(layer, place.position, place.scaleX, place.scaleY);
            return;
        }
    }
}

// Category 0 and "cap" give "0_cap", the name under which Closet is searched.
std::string SpriteName(int category, const std::string& name) {
    return std::to_string(category) + "_" + name;
}

// A body outfit is made of three sprites, each with its own name: "sweater" and "arm_r" give
// "2_sweater_arm_r".
std::string PartName(const std::string& name, const char* part) {
    return "2_" + name + "_" + part;
}

} // namespace

// Empties the layers at the start, so that a sprite left on them by the layout does not show
// before Init dresses the mascot.
void VoTobbin::Awake() {
    UndressAll();
}

// Gives the item only if the player has collected it. A negative number, the mark for nothing
// worn, ends in null before the lookup, so callers can pass saved numbers unchecked. A saved item
// that is not owned is therefore not put on.
const Data::CharacterItem* VoTobbin::OwnedItem(int category, int number) {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || number < 0) {
        return nullptr;
    }
    Data::CharacterItem* item = root->GetCharacterItemWithNumber(category, number);
    return item != nullptr && item->record().isCollected ? item : nullptr;
}

void VoTobbin::Clear(engine::Sprite* layer) {
    if (layer != nullptr) {
        layer->ClearSprite();
    }
}

// Reports whether the sprite was found, and empties the layer when it was not, so the former
// outfit does not stay visible. When the layer itself is missing, the search alone decides the
// result, so a mascot without that layer still takes the same branch in ChangeCloth.
bool VoTobbin::ShowCloth(engine::Sprite* layer, int category, const std::string& spriteName) {
    const Closet::Cloth* cloth = Closet::SearchCloth(category, spriteName);
    if (layer == nullptr) {
        return cloth != nullptr;
    }
    if (cloth == nullptr || !layer->SetSprite(cloth->collection, cloth->name)) {
        layer->ClearSprite();
        return false;
    }
    return true;
}

void VoTobbin::Init() {
    Data::Root* root = DataContainer::Data();
    character = root != nullptr ? root->character.get() : nullptr;
    // Rotation and scale go back to neutral before anything else, so a turn or scale from an
    // earlier use does not carry over. This happens even when no record is loaded.
    transform()->SetLocalRotation(engine::Quaternion::identity());
    transform()->SetLocalScale(Vector3::one());
    if (character == nullptr) {
        engine::Log::Error("VoTobbin.Init : no mascot record is loaded");
        UndressAll();
        return;
    }
    const Data::CharacterRecord& saved = character->record();
    if (saved.isWearSetItem) {
        isWearSetItem = true;
        setItemIndex = saved.setItemIndex;
        currentWearingItems = {-1, -1, -1, -1};
    } else {
        isWearSetItem = false;
        setItemIndex = -1;
        currentWearingItems = {saved.headAcc, saved.faceAcc, saved.bodyCloth, saved.bodyAcc};
    }
    // The old sprites go before the new ones come, because a category with no owned item is
    // skipped below and would otherwise keep its former sprite.
    UndressAll();
    if (isWearSetItem) {
        if (const Data::CharacterItem* set = OwnedItem(kSetCategory, setItemIndex)) {
            ChangeCloth(*set);
        }
        return;
    }
    // The loop reads a copy because ChangeCloth writes to the member array while it runs.
    const std::array<int, kPieceCategoryCount> numbers = currentWearingItems;
    for (int category = 0; category < kPieceCategoryCount; ++category) {
        if (const Data::CharacterItem* item = OwnedItem(category, numbers[static_cast<std::size_t>(category)])) {
            ChangeCloth(*item);
        }
    }
}

void VoTobbin::UndressAll() {
    for (engine::Sprite* layer : {clothBody.Get(), clothRightArm.Get(), clothLeftArm.Get(), accHead.Get(),
                                  accFace.Get(), accBody.Get(), accBodyParts.Get()}) {
        Clear(layer);
    }
}

// Puts one item on and notes its number in the view's state. Ownership is not checked here, which
// is what lets an item be tried on; Init and RollBack ask OwnedItem before they call.
void VoTobbin::ChangeCloth(const Data::CharacterItem& item) {
    ZendaDebuger::Debuger::Log("换衣服");
    // A set fills the layers of several categories, so all are emptied before something else goes
    // on; otherwise parts of the set would stay beside the new piece. The flag is cleared for
    // whatever item comes and is raised again only in the set case.
    if (isWearSetItem) {
        UndressAll();
    }
    isWearSetItem = false;
    setItemIndex = -1;
    const std::string& name = item.name;
    const int number = item.number;
    ZendaDebuger::Debuger::Log("切换" + std::to_string(item.category) + " " + name);
    switch (item.category) {
    case 0:
        ShowCloth(accHead.Get(), 0, SpriteName(0, name));
        // The default place comes first and the table after it; the other way round, the default
        // would overwrite the table. "swimminghat" gets y 1.56 and z -0.05 here, then y 1.332 with
        // scale 0.5 by 0.6 from its row. A hat without a row stays at y 1.56.
        Put(accHead.Get(), {0.0f, 1.56f, name == "swimminghat" ? -0.05f : -0.1f});
        currentWearingItems[0] = number;
        ApplyPlace(kHeadPlaces, accHead.Get(), name);
        break;
    case 1:
        ShowCloth(accFace.Get(), 1, SpriteName(1, name));
        Put(accFace.Get(), {0.0f, 0.5f, name == "blusher" || name == "cheekstar" ? -0.03f : -0.06f});
        currentWearingItems[1] = number;
        ApplyPlace(kFacePlaces, accFace.Get(), name);
        break;
    case 2: {
        const bool bodyShown = ShowCloth(clothBody.Get(), 2, PartName(name, "body"));
        const bool rightShown = ShowCloth(clothRightArm.Get(), 2, PartName(name, "arm_r"));
        const bool leftShown = ShowCloth(clothLeftArm.Get(), 2, PartName(name, "arm_l"));
        // When one of the three sprites is not found, only the body layer is moved and the table
        // is not consulted. So "wintercoat" lands at z -0.3 here, but at its row's place with z
        // -0.05 when all three are found.
        if (!bodyShown || !rightShown || !leftShown) {
            if (name == "swimmingsuit") {
                Put(clothBody.Get(), {0.0f, 0.258f, -0.05f}, 0.57f, 0.8f);
            } else {
                const float z = name == "fairywing" ? 0.01f : name == "wintercoat" ? -0.3f : -0.05f;
                Put(clothBody.Get(), {0.0f, 0.0f, z});
            }
        } else {
            for (const BodyPlace& place : kBodyPlaces) {
                if (place.name == name) {
                    Put(clothBody.Get(), {place.bodyX, place.bodyY, kBodyZ}, place.bodyScaleX, place.bodyScaleY);
                    Put(clothRightArm.Get(), {place.rightX, place.rightY, kBodyZ}, place.armScale, place.armScale);
                    Put(clothLeftArm.Get(), {place.leftX, place.leftY, kBodyZ}, place.armScale, place.armScale);
                    break;
                }
            }
        }
        currentWearingItems[2] = number;
        break;
    }
    case 3:
        ShowCloth(accBody.Get(), 3, SpriteName(3, name));
        // "flowerbag" has a second sprite, "3_flowerbag_parts", on a layer of its own. For other
        // names that layer is emptied, or the bag's part would stay behind the next accessory.
        if (name == "flowerbag") {
            ShowCloth(accBodyParts.Get(), 3, "3_" + name + "_parts");
        } else {
            Clear(accBodyParts.Get());
        }
        currentWearingItems[3] = number;
        ApplyPlace(kBodyAccPlaces, accBody.Get(), name);
        // The angle is written for every name and not just for "acorn", so the accessory worn
        // after it turns back from -25 to 0 degrees.
        if (engine::Sprite* layer = accBody.Get()) {
            layer->transform()->SetLocalEulerAngles({0.0f, 0.0f, name == "acorn" ? -25.0f : 0.0f});
        }
        break;
    // A set has no sprite names of its own kind: its name is searched in all four piece
    // categories, so "turkey" asks for "0_turkey", "1_turkey", "3_turkey" and the three
    // "2_turkey_" parts. A part that is not found leaves its layer empty.
    case kSetCategory: {
        UndressAll();
        Put(clothBody.Get(), {0.0f, 0.0f, -0.05f});
        ShowCloth(accHead.Get(), 0, SpriteName(0, name));
        ShowCloth(accFace.Get(), 1, SpriteName(1, name));
        ShowCloth(accBody.Get(), 3, SpriteName(3, name));
        const bool bodyShown = ShowCloth(clothBody.Get(), 2, PartName(name, "body"));
        const bool rightShown = ShowCloth(clothRightArm.Get(), 2, PartName(name, "arm_r"));
        const bool leftShown = ShowCloth(clothLeftArm.Get(), 2, PartName(name, "arm_l"));
        // With an incomplete body and arms, the body layer moves from z -0.05, set above, to
        // -0.21.
        if (!bodyShown || !rightShown || !leftShown) {
            Put(clothBody.Get(), {0.0f, 0.0f, -0.21f});
        }
        isWearSetItem = true;
        setItemIndex = number;
        ApplySetAdjustments(name);
        break;
    }
    default:
        engine::Log::Error("VoTobbin.ChangeCloth : " + name + " has no outfit category " +
                           std::to_string(item.category));
        break;
    }
}

// Corrects the two sets that need a head place of their own; both then share one body place and
// scale. Other names return before the body is touched. It has to run after the default placing in
// ChangeCloth, which would otherwise overwrite these values.
void VoTobbin::ApplySetAdjustments(const std::string& name) {
    if (name == "ghostcostume") {
        Put(accHead.Get(), {0.005f, 1.339f, -0.1f}, 0.55f, 0.55f);
    } else if (name == "turkey") {
        Put(accHead.Get(), {0.005f, 1.395f, -0.1f}, 0.5f, 0.55f);
    } else {
        return;
    }
    Put(clothBody.Get(), {0.0f, 0.0f, -0.21f}, 0.65f, 0.65f);
}

// Empties the item's whole category, whether or not this very item is the one worn there. The
// record is not changed.
void VoTobbin::Undress(const Data::CharacterItem& item) {
    switch (item.category) {
    case 0:
        Clear(accHead.Get());
        break;
    case 1:
        Clear(accFace.Get());
        break;
    case 2:
        Clear(clothBody.Get());
        Clear(clothRightArm.Get());
        Clear(clothLeftArm.Get());
        break;
    case 3:
        Clear(accBody.Get());
        Clear(accBodyParts.Get());
        break;
    case kSetCategory:
        UndressAll();
        currentWearingItems = {-1, -1, -1, -1};
        isWearSetItem = false;
        setItemIndex = -1;
        return;
    default:
        return;
    }
    // Only categories 0 to 3 reach this line, since the set case and the default return earlier,
    // so the index stays inside the array.
    currentWearingItems[static_cast<std::size_t>(item.category)] = -1;
}

// Ends the try-on of `item`. If the record holds a set, that set is put on again. If a set was
// tried over saved pieces, all the saved pieces come back. If a single piece was tried, only its
// category is restored, so try-ons in other categories stay on.
void VoTobbin::RollBack(const Data::CharacterItem& item) {
    if (character == nullptr) {
        return;
    }
    const Data::CharacterRecord saved = character->record();
    if (saved.isWearSetItem) {
        UndressAll();
        if (const Data::CharacterItem* set = OwnedItem(kSetCategory, saved.setItemIndex)) {
            ChangeCloth(*set);
        }
        return;
    }
    if (item.category == kSetCategory) {
        UndressAll();
        // The try-on's set mode ends whatever is found below; the pieces put back set their own numbers.
        isWearSetItem = false;
        setItemIndex = -1;
        currentWearingItems = {-1, -1, -1, -1};
        const int numbers[kPieceCategoryCount] = {saved.headAcc, saved.faceAcc, saved.bodyCloth, saved.bodyAcc};
        for (int category = 0; category < kPieceCategoryCount; ++category) {
            if (const Data::CharacterItem* piece = OwnedItem(category, numbers[category])) {
                ChangeCloth(*piece);
            }
        }
        return;
    }
    Undress(item);
    // If nothing is saved for the category, or the saved item is not owned, the lookup gives null
    // and the place stays bare.
    if (const Data::CharacterItem* piece = OwnedItem(item.category, character->GetCategoryItemIndex(item.category))) {
        ChangeCloth(*piece);
    }
}

// Writes what the view wears to the record, while keeping items that were only tried on out of it.
// The early returns leave the record untouched and do not call SaveContext.
void VoTobbin::SaveCurrentWearing() {
    if (character == nullptr) {
        engine::Log::Error("VoTobbin.SaveCurrentWearing : the view was never dressed");
        return;
    }
    Data::CharacterRecord& saved = character->record();
    if (isWearSetItem) {
        // A set only tried on would wipe the saved pieces: the record stays as it was.
        if (OwnedItem(kSetCategory, setItemIndex) == nullptr) {
            return;
        }
        saved.isWearSetItem = true;
        saved.setItemIndex = setItemIndex;
        // The record is left holding either a set or pieces: this clears the four piece numbers,
        // and the path for pieces below clears the set.
        for (int category = 0; category < kPieceCategoryCount; ++category) {
            character->SetCategoryItemIndex(category, -1);
        }
        character->SaveContext();
        return;
    }
    // A piece only tried on over a saved set would leave nothing worn: the set stays saved.
    if (saved.isWearSetItem && WearsUnownedItem()) {
        return;
    }
    saved.isWearSetItem = false;
    saved.setItemIndex = -1;
    Data::Root* root = DataContainer::Data();
    for (int category = 0; category < kPieceCategoryCount; ++category) {
        const int number = currentWearingItems[static_cast<std::size_t>(category)];
        Data::CharacterItem* item =
            root != nullptr && number >= 0 ? root->GetCharacterItemWithNumber(category, number) : nullptr;
        // An empty place or an unknown number saves -1, and an owned item saves its number. An
        // unowned item writes nothing, so the earlier choice survives: with hat 3 saved and an
        // unowned hat 7 tried on, the record keeps 3.
        if (item == nullptr) {
            character->SetCategoryItemIndex(category, -1);
        } else if (item->record().isCollected) {
            character->SetCategoryItemIndex(category, number);
        }
    }
    character->SaveContext();
}

// Judges the view's state and not the record. True needs an item that was found and is not
// collected; missing data, -1 and unknown numbers all count as false.
bool VoTobbin::WearsUnownedItem() const {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr) {
        return false;
    }
    const auto unowned = [root](int category, int number) {
        Data::CharacterItem* item = number >= 0 ? root->GetCharacterItemWithNumber(category, number) : nullptr;
        return item != nullptr && !item->record().isCollected;
    };
    if (isWearSetItem) {
        return unowned(kSetCategory, setItemIndex);
    }
    for (int category = 0; category < kPieceCategoryCount; ++category) {
        if (unowned(category, currentWearingItems[static_cast<std::size_t>(category)])) {
            return true;
        }
    }
    return false;
}

// Compares with what the view shows, so an item that is only tried on counts as put on too.
// Numbers are compared within the item's category, and a set matches only while the view is in set
// mode.
bool VoTobbin::HasAlreadyPutOn(const Data::CharacterItem& item) const {
    if (item.category == kSetCategory) {
        return isWearSetItem && setItemIndex == item.number;
    }
    return GetCurrentWearIndex(item.category) == item.number;
}

// A category outside the piece range gives -1, the same answer as an empty place, so callers
// cannot tell the two apart.
int VoTobbin::GetCurrentWearIndex(int category) const {
    return category >= 0 && category < kPieceCategoryCount ? currentWearingItems[static_cast<std::size_t>(category)]
                                                           : -1;
}
