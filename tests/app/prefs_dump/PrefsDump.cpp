// Reads (and for a test's starting state, writes) a data folder's preference store with the game's own store, for
// the scripts that test the binary:
//   prefs_dump DIR KEY...                 prints "KEY=VALUE" for each key (strings as they are, ints and floats as
//                                         numbers), or "KEY absent"
//   prefs_dump DIR --all                  the same for every key, in byte order
//   prefs_dump DIR --set-string KEY TEXT  stores TEXT under KEY (repeatable; with --set-int KEY N for ints) and saves
// Exit 1 when the store cannot be opened or saved.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"

namespace {

void Print(const engine::PreferenceStore& store, const std::string& key) {
    constexpr const char* kNotText = "\x01";
    if (!store.HasKey(key)) {
        std::printf("%s absent\n", key.c_str());
    } else if (const std::string text = store.GetString(key, kNotText); text != kNotText) {
        std::printf("%s=%s\n", key.c_str(), text.c_str());
    } else if (const float f = store.GetFloat(key, -1.5f); f != -1.5f) {
        std::printf("%s=%g\n", key.c_str(), static_cast<double>(f));
    } else {
        std::printf("%s=%d\n", key.c_str(), store.GetInt(key));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: prefs_dump DIR [--all | KEY... | --set-string KEY TEXT | --set-int KEY N]\n");
        return 2;
    }
    engine::PreferenceStore store;
    if (store.OpenInFolder(argv[1]) != engine::PreferenceStore::OpenResult::Opened) {
        std::fprintf(stderr, "prefs_dump: cannot open the store in %s: %s\n", argv[1], store.LastError().c_str());
        return 1;
    }
    bool wrote = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--set-string" || arg == "--set-int") && i + 2 < argc) {
            if (arg == "--set-string")
                store.SetString(argv[i + 1], argv[i + 2]);
            else
                store.SetInt(argv[i + 1], std::atoi(argv[i + 2]));
            i += 2;
            wrote = true;
        } else if (arg == "--all") {
            for (const std::string& key : store.KeysWithPrefix(""))
                Print(store, key);
        } else {
            Print(store, arg);
        }
    }
    if (wrote && !store.Save()) {
        std::fprintf(stderr, "prefs_dump: cannot save the store in %s: %s\n", argv[1], store.LastSaveError().c_str());
        return 1;
    }
    return 0;
}
