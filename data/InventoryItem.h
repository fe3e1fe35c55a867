#pragma once
// A counted item with a display name and flags. Kept as a value type beside the wallet; no part of the game holds
// one yet.
#include <string>

namespace Kelpwise {

class InventoryItem {
public:
    std::string id;
    std::string name;
    int count = 0;
    bool consumable = false;
    bool hidden = true;

    InventoryItem() = default;
    // Only the id is set; the rest keep their zero values (hidden false).
    explicit InventoryItem(std::string itemId);

    // The largest int or a negative count stands for "without limit".
    bool IsInfinite() const;
};

} // namespace Kelpwise
