#pragma once
// One counted item of the wallet: its id ("coin", "hint", ...) and how many the player holds.
#include <string>
#include <tuple>

#include "engine/storage/JsonUtility.h"

namespace Kelpwise {

struct WalletItem {
    std::string id;
    int count = 0;

    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("id", &WalletItem::id),
                               engine::JsonMember("count", &WalletItem::count));
    }
    bool operator==(const WalletItem&) const = default;
};

} // namespace Kelpwise
