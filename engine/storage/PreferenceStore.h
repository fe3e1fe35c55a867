#pragma once
// The preference store: ints, floats and strings by key. Reads and writes work on memory; Save makes every pending
// change durable in one SQLite transaction (WAL journal, full sync), so a crash or kill at any moment leaves the
// file at the last completed Save. After each commit the log is folded back into the file, so the file alone holds
// everything committed (a copy or backup of it is whole). A SaveScope (SaveScope.h) groups the saves of
// one player action into one commit. Reading a key with another type than it holds answers the default.
//
// A save that fails is reported to the failure listener with a reason a player can read ("the disk is full"); the
// app tells the player. A commit into a file that is no longer the one in its folder (the data folder removed while
// the game runs) fails too: SQLite would write on into the files it holds open, and the commit would be lost. A
// file the game may not write (read-only, another user's) is refused at Open.
//
// Open results: a file that SQLite reports as not a database or malformed is moved aside (to "<file>.corrupt", or
// "<file>.corrupt.N" when that exists), byte for byte, and the store starts empty; SetAsidePath names where it went
// and the caller tells the player. A file held by
// another running copy of the game (an exclusive lock on "<file>.lock" for the whole run) is not touched: Open
// answers Locked so the app can say so and exit. The store does not save by itself: the app calls Save on
// application pause and quit.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/storage/WalFileCheck.h"

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    enum class OpenResult {
        Opened,           // the file was read (or created)
        RecoveredCorrupt, // the damaged file was moved aside; the store is empty and durable
        RecoveredJournal, // the file's damaged write-ahead log was copied aside and cut after its last commit before
                          // the damage; the store holds the file with the commits before the damage
        Locked,           // another running copy holds the store; nothing was changed
        Failed,           // the file cannot be opened (logged); the store works in memory only
    };

    // An in-memory store: everything works, Save keeps nothing beyond the process.
    PreferenceStore();
    ~PreferenceStore(); // closes the file; unsaved changes are dropped
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates) the store file at path, replacing whatever this store held. The folder must exist.
    // `onLocked`, when given, is called once the store holds the file's lock and before it reads or mends anything
    // (the app opens its log file there: a mending's warning then reaches the file before the mending is made).
    OpenResult Open(const std::string& path, const std::function<void()>& onLocked = {});
    // Open(folder + "/" + kFileName, onLocked).
    OpenResult OpenInFolder(const std::string& folder, const std::function<void()>& onLocked = {});
    // Drops the file (unsaved changes are lost) and returns to an empty store that is not open: Save keeps
    // nothing and answers false.
    void Close();
    // Closes, then opens an empty store that lives in memory on purpose (tests): Save answers true and keeps the
    // changes in memory. It is never durable.
    void OpenInMemory();
    bool IsDurable() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }
    // Why the last Open answered Locked or Failed ("" after a successful one).
    const std::string& LastError() const { return lastError_; }
    // Where the last Open moved a damaged file or log ("" unless it answered RecoveredCorrupt or RecoveredJournal).
    const std::string& SetAsidePath() const { return setAside_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // The keys that start with `prefix`, pending changes included, in byte order.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;
    void DeleteKey(std::string_view key);
    // Deletes every key that starts with `prefix` (bytes compared exactly; "_" and "%" are plain characters): they
    // leave memory at once, unsaved ones included, and the next Save deletes their rows. A key set afterwards is
    // kept.
    void DeleteKeysWithPrefix(std::string_view prefix);
    void DeleteAll();

    // Writes every pending change in one transaction. False (logged; the changes stay pending) on failure, and
    // false when no file is open: nothing was written (logged once until the next Open or Close). Inside a
    // SaveScope it writes nothing and answers true: the scope's end commits.
    bool Save();
    bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty() || !deletedPrefixes_.empty(); }
    // Why the last failed save failed, in words for the player ("the disk is full"); "" once a save succeeds.
    const std::string& LastSaveError() const { return lastSaveError_; }
    // How many saves failed since the store was opened.
    int FailedSaveCount() const { return failedSaves_; }
    // Called with LastSaveError each time a save fails (the app tells the player). Kept across Open and Close.
    void SetSaveFailedListener(std::function<void(const std::string&)> listener) {
        saveFailed_ = std::move(listener);
    }

    // Test seam: called inside Save's transaction after the changes are written and before the commit.
    void SetBeforeCommitHook(std::function<void()> hook) { beforeCommit_ = std::move(hook); }
    // Test seam: called after each commit that reached the file (its log folded back). Kept across Open and Close.
    void SetAfterCommitHook(std::function<void()> hook) { afterCommit_ = std::move(hook); }

    // The store the game uses (not open until the app opens the file); ResetInstance replaces it with a new store
    // opened in memory, for tests.
    static PreferenceStore& Instance();
    static void ResetInstance();

private:
    friend class SaveScope;
    using Value = std::variant<int, float, std::string>;
    enum class Attempt { Ok, Corrupt, Busy, Failed };

    Attempt TryOpen(const std::string& path, std::string& message);
    bool MoveAside(const std::string& path);
    bool MoveDamagedLogAside(const std::string& path, const WalFileCheck::Verdict& verdict);
    bool Commit();
    bool Fail(std::string reason);
    void FoldLogIntoFile();
    void BeginDeferral() { ++deferDepth_; }
    bool EndDeferral();
    OpenResult Refuse(OpenResult result, std::string reason);
    void CloseDatabase();
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    std::string path_;
    std::string lastError_;
    std::string setAside_;
    bool reportedNotOpen_ = false;
    bool inMemory_ = false;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    std::vector<std::string> deletedPrefixes_; // pending prefix deletions, run before the keys of dirty_
    std::function<void()> beforeCommit_;
    std::function<void()> afterCommit_;
    std::function<void(const std::string&)> saveFailed_;
    std::string lastSaveError_;
    int deferDepth_ = 0;
    int failedSaves_ = 0;
    bool reportedFoldFailure_ = false;
    // The file opened, by device and inode (0 when unknown): each commit makes sure it is still the one at path_.
    std::uint64_t openedDevice_ = 0;
    std::uint64_t openedInode_ = 0;
};

} // namespace engine
