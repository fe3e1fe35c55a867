/*
 * Passes coin gains and spends to the wallet and tells the displays to refresh, while a static
 * counter holds back the coins still shown flying. BeginFlight raises that counter quietly; Land
 * lowers it and raises onUpdateCoin, so the shown number climbs on landing. Start subscribes to
 * wallet changes, which covers coins that move without Add or Use.
 */
#include "economy/VoCoinManager.h"

#include <algorithm>
#include <string>

#include "data/Wallet.h"
#include "engine/log/Log.h"

namespace {
// A negative amount would turn a gain into a spend and a spend into a gain.
bool CheckAmount(int amount, const char* operation) {
    if (amount >= 0)
        return true;
    engine::Log::Error(std::string("VoCoinManager.") + operation + ": negative amount " + std::to_string(amount) +
                       " ignored");
    return false;
}
} // namespace

int VoCoinManager::Amount() {
    VoCoinManager* manager = Instance();
    // Without an instance the balance reads as 0, so HasEnoughCoin then refuses any positive
    // amount.
    return manager != nullptr ? manager->CoinAmount() : 0;
}

bool VoCoinManager::HasEnoughCoin(int amount) {
    return Amount() >= amount;
}

void VoCoinManager::Add(int amount, std::string_view where) {
    if (!CheckAmount(amount, "Add"))
        return;
    Kelpwise::Wallet::Gain(kCoinItem, amount, where);
    onUpdateCoin.Raise();
}

void VoCoinManager::Use(int amount, std::string_view where) {
    if (!CheckAmount(amount, "Use"))
        return;
    Kelpwise::Wallet::Use(kCoinItem, amount, where);
    onUpdateCoin.Raise();
}

int VoCoinManager::DisplayedAmount() {
    // A balance of 120 with 20 in flight shows 100; the floor matters when coins are spent while
    // others still fly.
    return std::max(Amount() - coinsInFlight, 0);
}

void VoCoinManager::BeginFlight(int amount) {
    if (CheckAmount(amount, "BeginFlight"))
        coinsInFlight += amount;
}

void VoCoinManager::Land(int amount) {
    if (!CheckAmount(amount, "Land") || coinsInFlight == 0)
        return;
    coinsInFlight -= std::min(amount, coinsInFlight);
    onUpdateCoin.Raise();
}

int VoCoinManager::CoinAmount() const {
    return Kelpwise::Wallet::GetItemCount(kCoinItem);
}

void VoCoinManager::Start() {
    Kelpwise::Wallet::itemChangedCallback += engine::Delegate<const Kelpwise::WalletItem&, int>::Method(
        this, &VoCoinManager::OnWalletItemChanged, "OnWalletItemChanged");
}

void VoCoinManager::OnWalletItemChanged(const Kelpwise::WalletItem& item, int /*change*/) {
    if (item.id == kCoinItem)
        onUpdateCoin.Raise();
}
