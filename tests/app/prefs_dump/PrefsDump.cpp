// Reads a data folder's preference store with the game's own store, for the scripts that test the binary:
//   prefs_dump DIR KEY...   prints "KEY=VALUE" for each key (strings as they are, ints and floats as numbers),
//                           or "KEY absent"; exit 1 when the store cannot be opened.
#include <cstdio>
#include <string>

#include "engine/storage/PreferenceStore.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: prefs_dump DIR KEY...\n");
        return 2;
    }
    engine::PreferenceStore store;
    if (store.OpenInFolder(argv[1]) != engine::PreferenceStore::OpenResult::Opened) {
        std::fprintf(stderr, "prefs_dump: cannot open the store in %s: %s\n", argv[1], store.LastError().c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string key = argv[i];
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
    return 0;
}
