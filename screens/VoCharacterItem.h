#pragma once
// One outfit cell of the dress-up scene's grid, pooled as "CharacterItem": the outfit's thumbnail, its price or the
// lock of an outfit won elsewhere, the try-on mark and the worn mark. The scene takes a cell per shown outfit, calls
// Init with the outfit's category and number and gives it its tap callback. The template's tap item sends its
// click to OnClickItem by message, so every copy keeps it.
#include "engine/core/Ref.h"
#include "foundation/KWRecycler.h"
#include "screens/ItemCategory.h"

#include <functional>
#include <string>

namespace Data {
class CharacterItem;
}
namespace engine {
class GameObject;
class Sprite;
class TextMesh;
class Variant;
} // namespace engine

class VoCharacterItem : public KWRecycler {
public:
    static constexpr const char* kPoolName = "CharacterItem";
    static constexpr const char* kTemplateName = "Pool/characteritem";
    static constexpr const char* kClickMessage = "OnClickItem";
    // The atlas of the thumbnails and marks.
    static constexpr const char* kAtlas = "atlases/dressup";

    VoCharacterItem();
    VoCharacterItem(const VoCharacterItem&) = default;

    // Set by the template.
    engine::Ref<engine::Sprite> image;
    engine::Ref<engine::TextMesh> price;
    engine::Ref<engine::Sprite> typeMark;
    engine::Ref<engine::GameObject> select;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::GameObject> priceRoot;

    std::function<void(VoCharacterItem*)> onClickItem;
    Data::CharacterItem* item = nullptr;
    // The cell's category: 0 to 3 as ItemCategory, 4 for a full set.
    ItemCategory Category = ItemCategory::HEAD;
    int Index = 0;
    bool IsChecked = false;
    bool IsSelected = false;

    // The item's name; empty without an item.
    const std::string& Name() const;
    Data::CharacterItem* Data() const { return item; }

    // Shows the outfit of that category and number, unselected and unchecked.
    void Init(int category, int number);
    // Shows the price while a buyable outfit is not owned, else the outfit dimmed and locked until owned.
    void SetItemState();
    void Select();
    void UnSelect();
    void SetChecked(bool checked);
    // Gives the cell back to the pool (VoKWPool::Abandon, which releases it): unselected, without its callback.
    // The recycler's Reset stays the pool's hand-out, which shows the cell.
    void ReturnToPool();
    void Release() override;
    // The cell's tap: the callback with the cell, then the dress-up guide's step 2.
    void OnClickItem();

protected:
    void Update() override { SetItemState(); }

private:
    void OnClickMessage(const engine::Variant& tapped);
};
