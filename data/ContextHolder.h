#pragma once
// The base of every data holder (pack, level, daily pack, outfit item, mascot, game data): one small saved record of
// player progress per holder, stored as JSON text under the holder's `key` in the installed record store.
//
// The record is read lazily on the first call of record(): from the store, or fresh when nothing is stored. It is
// written only when its owner calls SaveContext(). A holder declares `std::string key;` as its first member; the
// base reads it through the holder type (THolder), so the key is never stored twice.
//
// A stored text that cannot be read is logged and kept under key + ".corrupt", and the holder starts from a fresh
// record, so nothing is lost and no error escapes into the game. A record may declare `void PadFixedLists()`: it
// runs after every read and brings fixed-length lists (that later code indexes) back to their full length.
#include <exception>
#include <memory>
#include <string>

#include "data/ContextPool.h"
#include "data/IContextHolder.h"
#include "data/JsonField.h"
#include "data/JsonFileSystem.h"
#include "data/JsonReader.h"
#include "data/JsonWriter.h"
#include "data/JsonWriterSettings.h"
#include "engine/log/Log.h"

template <typename THolder, typename TRecord> class ContextHolder : public IContextHolder {
public:
    static constexpr bool kJsonContextHolder = true;
    using Record = TRecord;

    // The writer settings of this holder; pretty printing is turned off for every save.
    JsonWriterSettings writerSetting;

    ContextHolder() { ContextPool::Add(this); }
    ~ContextHolder() override { ContextPool::Remove(this); }
    ContextHolder(const ContextHolder&) = delete;
    ContextHolder& operator=(const ContextHolder&) = delete;

    // The loaded record; the first call reads it. Callers change its fields in place and then call SaveContext().
    TRecord& record() {
        if (!_cntx)
            LoadContext();
        return *_cntx;
    }

    // The holder's key member; empty when the data gave none.
    const std::string& GetKey() const { return static_cast<const THolder*>(this)->key; }

    void LoadContext() {
        _cntx = std::make_unique<TRecord>();
        const std::string& key = GetKey();
        if (key.empty()) {
            WarnMissingKey();
            return;
        }
        if (!JsonFileSystem::HasVaileFileSystem()) {
            engine::Log::Error("ContextHolder: no record store installed; " + key + " starts fresh");
            return;
        }
        const std::string text = JsonFileSystem::LoadContext(key);
        if (text.empty())
            return;
        try {
            JsonReader reader(text);
            reader.BypassContextLoad = true;
            *_cntx = reader.template Deserialize<TRecord>();
        } catch (const std::exception& error) {
            engine::Log::Error("ContextHolder: the stored record " + key + " is unreadable (" + error.what() +
                               "); kept under " + key + ".corrupt, starting from a fresh record");
            JsonFileSystem::SaveContext(key + ".corrupt", text);
            *_cntx = TRecord{};
        }
        if constexpr (requires(TRecord& r) { r.PadFixedLists(); })
            _cntx->PadFixedLists();
    }

    void SaveContext() override {
        if (!_cntx)
            return;
        const std::string& key = GetKey();
        if (key.empty()) {
            // An empty key would write one entry that every keyless holder shares.
            WarnMissingKey();
            return;
        }
        if (!JsonFileSystem::HasVaileFileSystem()) {
            engine::Log::Error("ContextHolder: no record store installed; " + key + " is not saved");
            return;
        }
        writerSetting.prettyPrint = false;
        std::string text;
        try {
            JsonWriter writer(text, writerSetting);
            writer.WriteContext = true;
            writer.Write(*_cntx);
        } catch (const std::exception& error) {
            engine::Log::Error("ContextHolder: the record " + key + " cannot be written: " + error.what());
            return;
        }
        JsonFileSystem::SaveContext(key, text);
    }

    bool HasLoadedContext() const override { return _cntx != nullptr; }

private:
    static void WarnMissingKey() {
        engine::Log::Warning("ContextHolder key is null for Type : " + std::string(JsonTypeName<TRecord>()));
    }

    std::unique_ptr<TRecord> _cntx;
};
