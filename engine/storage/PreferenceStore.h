#pragma once
// The preference store: ints, floats and strings by key. Reads and writes work on memory; Save makes every pending
// change durable in one SQLite transaction (WAL journal, full sync), so a crash or kill at any moment leaves the
// file at the last completed Save. Reading a key with another type than it holds answers the default.
//
// Open results: a file that SQLite reports as not a database or malformed is moved aside (to "<file>.corrupt", or
// "<file>.corrupt.N" when that exists) with an error in the log, and the store starts empty. A file held by
// another running copy of the game (an exclusive lock on "<file>.lock" for the whole run) is not touched: Open
// answers Locked so the app can say so and exit. The store does not save by itself: the app calls Save on
// application pause and quit.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    enum class OpenResult {
        Opened,           // the file was read (or created)
        RecoveredCorrupt, // the damaged file was moved aside; the store is empty and durable
        Locked,           // another running copy holds the store; nothing was changed
        Failed,           // the file cannot be opened (logged); the store works in memory only
    };

    // An in-memory store: everything works, Save keeps nothing beyond the process.
    PreferenceStore();
    ~PreferenceStore(); // closes the file; unsaved changes are dropped
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates) the store file at path, replacing whatever this store held. The folder must exist.
    OpenResult Open(const std::string& path);
    // Open(folder + "/" + kFileName).
    OpenResult OpenInFolder(const std::string& folder);
    // Drops the file (unsaved changes are lost) and returns to an empty in-memory store.
    void Close();
    bool IsDurable() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction. False (logged; the changes stay pending) on failure.
    bool Save();
    bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }

    // Test seam: called inside Save's transaction after the changes are written and before the commit.
    void SetBeforeCommitHook(std::function<void()> hook) { beforeCommit_ = std::move(hook); }

    // The store the game uses (in memory until the app opens the file); ResetInstance replaces it with a new
    // in-memory store, for tests.
    static PreferenceStore& Instance();
    static void ResetInstance();

private:
    using Value = std::variant<int, float, std::string>;
    enum class Attempt { Ok, Corrupt, Busy, Failed };

    Attempt TryOpen(const std::string& path, std::string& message);
    bool MoveAside(const std::string& path);
    void CloseDatabase();
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    std::function<void()> beforeCommit_;
};

} // namespace engine
