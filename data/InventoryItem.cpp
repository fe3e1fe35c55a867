/*
 * Builds a counted item from an id and tells when its count means unlimited.
 */
#include "data/InventoryItem.h"

#include <limits>
#include <utility>

namespace Kelpwise {

InventoryItem::InventoryItem(std::string itemId) : id(std::move(itemId)), hidden(false) {}

bool InventoryItem::IsInfinite() const {
    return count == std::numeric_limits<int>::max() || count < 0;
}

} // namespace Kelpwise
