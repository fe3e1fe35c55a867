#pragma once
// The front over the wallet's coins: the balance lives in the wallet item "coin" and is saved by it on every
// change; this class adds onUpdateCoin for the coin displays. A scene singleton of "Play".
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

    int CoinAmount() const;
    bool HasCoin(int amount) const { return CoinAmount() >= amount; }

    // No subscribers; for tests.
    static void ResetStatics() { onUpdateCoin.Clear(); }

protected:
    // Follows the wallet's changes from the first frame on, for the life of the component.
    void Start() override;

private:
    void OnWalletItemChanged(const Kelpwise::WalletItem& item, int change);
};
