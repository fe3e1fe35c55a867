#pragma once
// The front over the wallet's coins: the balance lives in the wallet item "coin" and is saved by it on every
// change; this class adds onUpdateCoin for the coin displays. A scene singleton of "Play".
//
// Coins in flight: a reward is paid (and committed) whole when it is earned, but its coins may still be shown flying
// to a counter. While they fly the displays show the balance less them, and count up as each one lands; the balance
// itself, and every check of it, already holds them.
#include <string_view>

#include "data/WalletItem.h"
#include "engine/core/Event.h"
#include "foundation/SingletonVexBehaviour.h"

class VoCoinManager : public SingletonVexBehaviour<VoCoinManager> {
public:
    static constexpr const char* kCoinItem = "coin";

    // Raised after coin changes: once for a change made straight through the wallet, twice for one made
    // through Add or Use (the wallet's change event, then these operations themselves).
    inline static engine::Event<> onUpdateCoin;

    // The balance.
    static int Amount();
    static bool HasEnoughCoin(int amount);
    // `where` labels the source or purpose ("game", "prizeBox", "Store_" + entry id, ...); it is not stored.
    // Neither checks the balance: a payer asks HasEnoughCoin first. Use never takes the balance below 0.
    static void Add(int amount, std::string_view where);
    static void Use(int amount, std::string_view where);

    // Coins already in the balance that are still shown on their way to a counter.
    static int CoinsInFlight() { return coinsInFlight; }
    // What the coin displays show: the balance less the coins in flight (never below 0).
    static int DisplayedAmount();
    // `amount` coins of the balance start their flight (before they are added, so no display jumps ahead), or land
    // (a display counts them from then on; raises onUpdateCoin). Landing more than fly lands those that fly.
    static void BeginFlight(int amount);
    static void Land(int amount);

    int CoinAmount() const;
    bool HasCoin(int amount) const { return CoinAmount() >= amount; }

    // No subscribers and no coins in flight; for tests.
    static void ResetStatics() {
        onUpdateCoin.Clear();
        coinsInFlight = 0;
    }

protected:
    // Follows the wallet's changes from the first frame on, for the life of the component.
    void Start() override;

private:
    inline static int coinsInFlight = 0;

    void OnWalletItemChanged(const Kelpwise::WalletItem& item, int change);
};
