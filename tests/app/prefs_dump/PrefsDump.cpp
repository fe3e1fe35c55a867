// Reads (and for a test's starting state, writes) a data folder's preference store with the game's own store, for
// the scripts that test the binary:
//   prefs_dump DIR KEY...                 prints "KEY=VALUE" for each key (strings as they are, ints and floats as
//                                         numbers), or "KEY absent"
//   prefs_dump DIR --all                  the same for every key, in byte order
//   prefs_dump DIR --set-string KEY TEXT  stores TEXT under KEY (repeatable; with --set-int KEY N for ints) and saves
//   prefs_dump DIR --unfolded KEY...      commits each KEY (a text "unfolded") as a transaction of its own straight
//                                         through SQLite, then ends without folding the log into the file: the
//                                         folder is left as a run killed between its commits and their fold leaves it
// Exit 1 when the store cannot be opened or saved.
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <unistd.h>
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

// Commits each key in its own transaction with the log never folded, then ends the process on the spot.
[[noreturn]] void CommitUnfolded(const std::string& folder, int count, char** keys) {
    const std::string path = folder + "/" + engine::PreferenceStore::kFileName;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        std::fprintf(stderr, "prefs_dump: cannot open %s\n", path.c_str());
        ::_exit(1);
    }
    for (int i = 0; i < count; ++i) {
        const std::string sql = std::string("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('") + keys[i] +
                                "', 2, 'unfolded')";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "prefs_dump: cannot commit %s: %s\n", keys[i], sqlite3_errmsg(db));
            ::_exit(1);
        }
    }
    ::_exit(0); // no close: a close would fold the log
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[2]) == "--unfolded") {
        // The store is opened (and closed) first, so the file exists with its table.
        {
            engine::PreferenceStore store;
            if (store.OpenInFolder(argv[1]) != engine::PreferenceStore::OpenResult::Opened)
                return 1;
        }
        CommitUnfolded(argv[1], argc - 3, argv + 3);
    }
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
