/*
 * Holds the item list in memory and writes the whole list back as JSON after a change. Load fills
 * the list from the preference store or the defaults and has to run before items are used, since
 * the constructor only registers the wallet and leaves the list empty. Gain and Use share one
 * path: find the item, compute in 64 bits, clamp, raise the event through Wallet, then save.
 */
#include "data/WalletInstance.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "data/Wallet.h"
#include "engine/log/Log.h"
#include "engine/storage/JsonParser.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/AppConfig.h"
#include "foundation/VoMiniJSON.h"

namespace Kelpwise {

namespace {

// Clamps a 64-bit result to int, so 2147483647 + 1 gives 2147483647 instead of overflowing.
int Saturate(std::int64_t value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The helper reads a list element of the wrong kind as a default item; a stored wallet must hold item objects only.
bool IsItemArray(std::string_view text) {
    auto parsed = engine::JsonParser::Parse(text);
    if (!parsed || !parsed->IsArray())
        return false;
    for (const engine::JsonValue& element : *parsed->AsArray()) {
        // The id must be present as text: [{"id":"coin"}] passes, [{"id":5}] and [3] fail. An
        // empty array passes too and loads as a wallet without items.
        const engine::JsonValue* id = element.IsObject() ? element.Find("id") : nullptr;
        if (id == nullptr || id->AsString() == nullptr)
            return false;
    }
    return true;
}

} // namespace

WalletInstance::WalletInstance() {
    _walletItemList.reserve(5);
    Wallet::SetCurrent(this);
}

WalletInstance::~WalletInstance() {
    Wallet::Forget(this);
}

std::vector<WalletItem> WalletInstance::DefaultItems() {
    return {{"coin", 0}, {"hint", 0}, {"shuffle", 0}, {"bomb", 0}, {"timer", 0}, {"heart", 0}};
}

bool WalletInstance::Load() {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    const std::string text = store.GetString(kKey, "");
    if (text.empty()) {
        _walletItemList = DefaultItems();
    } else {
        // Stays empty when either the shape check or the conversion fails, so both cases end in
        // the same recovery branch.
        std::optional<std::vector<WalletItem>> items;
        if (IsItemArray(text)) {
            if (auto read = VoMiniJSON::FromJson<std::vector<WalletItem>>(text))
                items = std::move(*read);
        }
        if (items) {
            _walletItemList = std::move(*items);
        } else {
            engine::Log::Error(std::string("The stored ") + kKey + " is not a list of wallet items; kept under " +
                               kCorruptKey + ", starting from the default items");
            // The unreadable text is copied aside before the defaults take over, because the next
            // Save overwrites kKey.
            store.SetString(kCorruptKey, text);
            store.Save();
            _walletItemList = DefaultItems();
        }
    }
    AppConfig::LogTog("读取 " + text);
    _loaded = true;
    return true;
}

bool WalletInstance::Save() {
    const std::string text = VoMiniJSON::ToJson(_walletItemList);
    AppConfig::LogTog("保存 " + text);
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    store.SetString(kKey, text);
    store.Save();
    return true;
}

void WalletInstance::WarnIfUnloaded() const {
    if (!_loaded)
        engine::Log::Error("Accessing Unloaded Wallet");
}

// The pointer leads into the list's own storage, so it is good only until Load replaces the list.
WalletItem* WalletInstance::Get(std::string_view id) {
    WarnIfUnloaded();
    for (WalletItem& item : _walletItemList) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

int WalletInstance::GetItemCount(std::string_view id) {
    WarnIfUnloaded();
    for (const WalletItem& item : _walletItemList) {
        if (item.id == id)
            return item.count;
    }
    return 0;
}

void WalletInstance::Gain(std::string_view id, int count) {
    WarnIfUnloaded();
    WalletItem* item = Get(id);
    if (item == nullptr) {
        engine::Log::Error("wallet.Gain id is null:" + std::string(id));
        return;
    }
    item->count = Saturate(static_cast<std::int64_t>(item->count) + count);
    Wallet::FireItemChangedEvent(*item, count);
    Save();
}

bool WalletInstance::Use(std::string_view id, int count) {
    WarnIfUnloaded();
    WalletItem* item = Get(id);
    if (item == nullptr) {
        engine::Log::Error("wallet.Use id is null:" + std::string(id));
        return false;
    }
    // With 3 held, a Use of 5 gives left = -2, stores 0, reports -5 and still returns true.
    const std::int64_t left = static_cast<std::int64_t>(item->count) - count;
    item->count = Saturate(left < 0 ? 0 : left);
    // Negated in 64 bits because the lowest int has no positive int counterpart; Saturate then
    // brings it back into range.
    Wallet::FireItemChangedEvent(*item, Saturate(-static_cast<std::int64_t>(count)));
    Save();
    return true;
}

} // namespace Kelpwise
