#pragma once
// The static front of the wallet: every part of the game reads and changes counted items through it. It forwards
// to the wallet in use (`current`), which the wallet host creates and loads at start-up; without one, counts read 0,
// Use and Save answer false and Gain does nothing.
#include <string_view>

#include "data/WalletItem.h"
#include "engine/core/Event.h"

namespace Kelpwise {

class WalletInstance;

class Wallet {
public:
    // Raised after every Gain and Use of a held id, with the changed item and the signed change.
    inline static engine::Event<const WalletItem&, int> itemChangedCallback;

    // The wallet in use; null (with the error "Wallet.current is null") when there is none.
    static WalletInstance* current();
    // Makes `wallet` the one in use; a current, loaded wallet is saved first. The wallet is not owned: its owner
    // keeps it alive, and a wallet that is destroyed while current stops being current.
    static void SetCurrent(WalletInstance* wallet);

    // A wallet is current and loaded.
    static bool IsValid();
    static int GetItemCount(std::string_view id);
    // `where` names the source of the change for callers; it is not stored.
    static void Gain(std::string_view id, int count, std::string_view where = {});
    static bool Use(std::string_view id, int count, std::string_view where = {});
    static bool Save();

    // Calls the subscribers when a wallet is current and someone listens.
    static void FireItemChangedEvent(const WalletItem& item, int delta);

    // No current wallet and no subscribers; for tests.
    static void ResetForTests();

private:
    friend class WalletInstance;
    // Called by a wallet that is being destroyed.
    static void Forget(const WalletInstance* wallet);

    inline static WalletInstance* _current = nullptr;
};

} // namespace Kelpwise
