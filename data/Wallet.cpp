/*
 * Forwards item reads and changes to the one registered wallet through a raw pointer. The
 * forwarding calls fetch it with current(), so using them with none registered logs an error
 * before the neutral result comes back, while IsValid tests the pointer directly and stays silent.
 */
#include "data/Wallet.h"

#include "data/WalletInstance.h"
#include "engine/log/Log.h"

namespace Kelpwise {

WalletInstance* Wallet::current() {
    if (_current == nullptr)
        engine::Log::Error("Wallet.current is null");
    return _current;
}

void Wallet::SetCurrent(WalletInstance* wallet) {
    // The loaded test keeps a wallet that has not read its stored text from writing its still
    // empty list over it.
    if (_current != nullptr && _current->loaded())
        _current->Save();
    _current = wallet;
}

bool Wallet::IsValid() {
    return _current != nullptr && _current->loaded();
}

int Wallet::GetItemCount(std::string_view id) {
    WalletInstance* wallet = current();
    return wallet != nullptr ? wallet->GetItemCount(id) : 0;
}

void Wallet::Gain(std::string_view id, int count, std::string_view /*where*/) {
    if (WalletInstance* wallet = current())
        wallet->Gain(id, count);
}

bool Wallet::Use(std::string_view id, int count, std::string_view /*where*/) {
    WalletInstance* wallet = current();
    return wallet != nullptr && wallet->Use(id, count);
}

bool Wallet::Save() {
    WalletInstance* wallet = current();
    return wallet != nullptr && wallet->Save();
}

void Wallet::FireItemChangedEvent(const WalletItem& item, int delta) {
    if (_current != nullptr && itemChangedCallback.HasSubscribers())
        itemChangedCallback.Raise(item, delta);
}

void Wallet::ResetForTests() {
    _current = nullptr;
    itemChangedCallback.Clear();
}

void Wallet::Forget(const WalletInstance* wallet) {
    // A wallet replaced earlier may be destroyed later, so only a match clears the pointer.
    if (_current == wallet)
        _current = nullptr;
}

} // namespace Kelpwise
