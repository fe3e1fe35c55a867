#pragma once
// The closet: every outfit sprite the mascot views can show, one array per category (0 head accessory, 1 face
// accessory, 2 body clothing, 3 body accessory), each sprite known by its frame name ("0_cap", "2_tshirt_arm_r",
// "3_flowerbag_parts"; a full set's pieces sit in the arrays of their categories). It lives on "Managers" from
// start-up, so a mascot dressed before the dress-up scene ever opens finds it.
#include "foundation/SingletonVexBehaviour.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SpriteCollection;
}

class Closet : public SingletonVexBehaviour<Closet> {
public:
    static constexpr int kCategoryCount = 4;
    // The atlas whose outfit frames fill the closet when it wakes with empty arrays.
    static constexpr const char* kAtlas = "atlases/dressup";

    // One outfit sprite: the frame `name` of `collection`.
    struct Cloth {
        std::string name;
        std::shared_ptr<const engine::SpriteCollection> collection;
    };

    Closet() = default;
    Closet(const Closet&) = default;

    std::vector<Cloth> headAcc;
    std::vector<Cloth> faceAcc;
    std::vector<Cloth> clothes;
    std::vector<Cloth> bodyAcc;

    // The closet's sprite of a category (0 to 3) with that name; null when none (or no closet).
    static const Cloth* SearchCloth(int category, std::string_view name);
    // The category that holds a sprite of that name; -1 when none.
    static int GetClothCategory(const Cloth& sprite);

    const Cloth* GetClothByName(int category, std::string_view name) const;
    int GetCategory(const Cloth& sprite) const;

    // Puts every outfit frame of the collection ("<category>_<name>...", the "_s" thumbnails excepted) into the
    // array of its category.
    void Stock(const std::shared_ptr<const engine::SpriteCollection>& collection);

    void Init() override;

private:
    std::vector<Cloth>* Array(int category);
    const std::vector<Cloth>* Array(int category) const;
};
