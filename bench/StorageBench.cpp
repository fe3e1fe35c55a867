// The cost of one save of the preference store on disk, as a player action makes it: a store holding a game's worth
// of records (60 keys, a few of them long texts), one record changed, then Save. The figure is the store alone,
// dominated by the disk's syncs; the journal forms beside it show what the choice of form costs.
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace {

std::filesystem::path FreshFolder(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void Fill(engine::PreferenceStore& store) {
    for (int i = 0; i < 60; ++i)
        store.SetString("record" + std::to_string(i), std::string(i % 10 == 0 ? 4000 : 200, 'a' + i % 26));
    store.Save();
}

void BM_PreferenceStoreSave(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const std::filesystem::path folder = FreshFolder("bramble-tide-bench-store");
    engine::PreferenceStore store;
    if (store.OpenInFolder(folder.string()) != engine::PreferenceStore::OpenResult::Opened) {
        state.SkipWithError("the store did not open");
        return;
    }
    Fill(store);
    int n = 0;
    for (auto _ : state) {
        store.SetString("wallet_info", "[{\"id\":\"coin\",\"count\":" + std::to_string(++n) + "}]");
        benchmark::DoNotOptimize(store.Save());
    }
    store.Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferenceStoreSave)->Unit(benchmark::kMillisecond);

// The same commit straight through SQLite in each journal form: 0 the write-ahead log left to grow (SQLite folds it
// every 1000 pages; the file alone then lacks the latest commits), 1 the log folded into the file and emptied after
// each commit, 2 a rollback journal truncated after each commit, 3 a rollback journal deleted after each commit, 4
// the log folded into the file after each commit and left at its length for the next (the store's form); all with
// full syncs.
void BM_JournalFormCommit(benchmark::State& state) {
    const std::filesystem::path folder = FreshFolder("bramble-tide-bench-journal");
    const std::string path = (folder / "prefs.db").string();
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("sqlite did not open");
        return;
    }
    const int form = static_cast<int>(state.range(0));
    const char* journal = form <= 1 || form == 4 ? "PRAGMA journal_mode=WAL" : form == 2 ? "PRAGMA journal_mode=TRUNCATE"
                                                                             : "PRAGMA journal_mode=DELETE";
    sqlite3_exec(db, journal, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, 2, ?2)", -1, &upsert, nullptr);
    const auto write = [&](const std::string& key, const std::string& value) {
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(upsert);
    };
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < 60; ++i)
        write("record" + std::to_string(i), std::string(i % 10 == 0 ? 4000 : 200, 'a' + i % 26));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    int n = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        write("wallet_info", "[{\"id\":\"coin\",\"count\":" + std::to_string(++n) + "}]");
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (form == 1)
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        else if (form == 4)
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_JournalFormCommit)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
