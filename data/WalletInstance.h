#pragma once
// The wallet's item list, kept as one JSON array under "wallet_info" in the preference store and written out on
// every change. A new wallet becomes the current one at once (see Wallet::SetCurrent).
//
// Reading: an absent or empty "wallet_info" gives the six items of a first start ("coin", "hint", "shuffle",
// "bomb", "timer", "heart", each 0); a stored list is taken as it is, so an id it lacks stays unknown. A stored
// text that is not an array of item objects is logged as an error and kept under "wallet_info.corrupt", and the
// six defaults are used. Counts saturate at the int range in Gain and Use, and Use never goes below 0.
#include <string>
#include <string_view>
#include <vector>

#include "data/WalletItem.h"

namespace Kelpwise {

class WalletInstance {
public:
    static constexpr const char* kKey = "wallet_info";
    static constexpr const char* kCorruptKey = "wallet_info.corrupt";

    WalletInstance();
    ~WalletInstance();
    WalletInstance(const WalletInstance&) = delete;
    WalletInstance& operator=(const WalletInstance&) = delete;

    bool Load();
    bool Save();

    // The first item with that id, or null.
    WalletItem* Get(std::string_view id);
    int GetItemCount(std::string_view id);
    // Adds count (negative lowers it) to a held id, tells the subscribers and saves; an unknown id is logged and
    // changes nothing.
    void Gain(std::string_view id, int count);
    // Takes count from a held id (not below 0), tells the subscribers with -count (also when clamped) and saves;
    // false, logged and unchanged for an unknown id.
    bool Use(std::string_view id, int count);

    bool loaded() const { return _loaded; }

private:
    void WarnIfUnloaded() const;
    static std::vector<WalletItem> DefaultItems();

    std::vector<WalletItem> _walletItemList;
    bool _loaded = false;
};

} // namespace Kelpwise
