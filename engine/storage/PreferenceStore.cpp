#include "engine/storage/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogFile.h"
#include "engine/storage/WalFileCheck.h"

namespace engine {

namespace {

enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return rc_ == SQLITE_OK; }
    int PrepareCode() const { return rc_; }
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The first free name of "<path>.corrupt", "<path>.corrupt.1", ...
std::string SetAsideName(const std::string& path) {
    std::string target = path + ".corrupt";
    for (int n = 1; Exists(target); ++n)
        target = path + ".corrupt." + std::to_string(n);
    return target;
}

// Syncs the folder that holds `path`, so a name made or changed in it lasts.
void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Copies `from` byte for byte to the new file `to` and syncs it. The bytes go to `partial` first (written over when a
// copy cut short left it), which takes the name `to` only once it is synced: `to` is never there half written. On
// failure nothing of either is left and errno says why.
bool CopyDurably(const std::string& from, const std::string& partial, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return false;
    const int out = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        errno = err;
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    while (ok) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0) {
            ok = errno == EINTR;
            continue;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put >= 0)
                done += put;
            else
                ok = errno == EINTR;
        }
    }
    ok = ok && ::fsync(out) == 0;
    int err = errno;
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(partial.c_str(), to.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(partial.c_str());
        errno = err;
        return false;
    }
    SyncFolderOf(to);
    return true;
}

// Shrinks the file at `path` to `size` bytes in place and syncs it.
void CutDurably(const std::string& path, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    if (::ftruncate(fd, static_cast<off_t>(size)) == 0)
        ::fsync(fd);
    ::close(fd);
}

// What a failed save means to a player.
std::string SaveFailureReason(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    switch (code & 0xFF) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return "the data folder cannot be written";
    case SQLITE_IOERR:
        return "the disk reported an error";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "the save file is busy";
    default:
        return sqlite3_errmsg(db);
    }
}

// Why a commit into the file opened at `path` would be lost: the data folder or the file is gone, or another file
// stands there now; "" while it is the file opened. One stat while all is well.
std::string LeftFolderReason(const std::string& path, std::uint64_t device, std::uint64_t inode) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode)
        return {};
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    if (::stat(folder.c_str(), &st) != 0)
        return "the data folder was removed";
    return "the save file was removed or replaced";
}

} // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
    CloseDatabase();
}

PreferenceStore& PreferenceStore::Instance() {
    static PreferenceStore store;
    return store;
}

void PreferenceStore::ResetInstance() {
    Instance().OpenInMemory();
}

void PreferenceStore::OpenInMemory() {
    Close();
    inMemory_ = true;
}

void PreferenceStore::CloseDatabase() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_); // releases the lock
        lockFd_ = -1;
    }
}

void PreferenceStore::Close() {
    CloseDatabase();
    path_.clear();
    lastError_.clear();
    setAside_.clear();
    reportedNotOpen_ = false;
    inMemory_ = false;
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    deletedPrefixes_.clear();
    beforeCommit_ = nullptr;
    lastSaveError_.clear();
    failedSaves_ = 0;
    reportedFoldFailure_ = false;
    openedDevice_ = 0;
    openedInode_ = 0;
}

PreferenceStore::OpenResult PreferenceStore::OpenInFolder(const std::string& folder,
                                                          const std::function<void()>& onLocked) {
    return Open(folder + "/" + kFileName, onLocked);
}

PreferenceStore::OpenResult PreferenceStore::Open(const std::string& path, const std::function<void()>& onLocked) {
    Close();
    const std::string lockPath = path + ".lock";
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0)
        return Refuse(OpenResult::Failed, "cannot create " + lockPath + ": " + std::strerror(errno));
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK)
            return Refuse(OpenResult::Locked, "the preference store " + path +
                                                  " is in use by another running copy of the game");
        return Refuse(OpenResult::Failed, "cannot lock " + lockPath + ": " + std::strerror(err));
    }
    if (onLocked)
        onLocked();

    // A damaged log is kept aside before SQLite would replay it up to the damage and drop the rest unseen; the file
    // then opens with the commits before the damage.
    bool logSetAside = false;
    const WalFileCheck::Verdict log = WalFileCheck::Check(path + "-wal");
    if (log.state == WalFileCheck::State::Damaged) {
        if (!MoveDamagedLogAside(path, log))
            return Refuse(OpenResult::Failed, "the write-ahead log " + path + "-wal is damaged (" + log.reason +
                                                  ") and cannot be moved aside: " + std::strerror(errno));
        logSetAside = true;
    }

    std::string message;
    Attempt attempt = TryOpen(path, message);
    bool recovered = false;
    if (attempt == Attempt::Corrupt) {
        if (!MoveAside(path))
            return Refuse(OpenResult::Failed, "the file " + path + " is damaged and cannot be moved aside: " +
                                                  std::strerror(errno));
        recovered = true;
        attempt = TryOpen(path, message);
    }
    switch (attempt) {
    case Attempt::Ok:
        path_ = path;
        if (struct stat st{}; ::stat(path.c_str(), &st) == 0) {
            openedDevice_ = st.st_dev;
            openedInode_ = st.st_ino;
        }
        if (recovered)
            return OpenResult::RecoveredCorrupt;
        return logSetAside ? OpenResult::RecoveredJournal : OpenResult::Opened;
    case Attempt::Busy:
        return Refuse(OpenResult::Locked, "the preference store " + path +
                                              " is in use by another running copy of the game (" + message + ")");
    case Attempt::Corrupt:
    case Attempt::Failed:
        return Refuse(OpenResult::Failed, "cannot open " + path + ": " + message);
    }
    return Refuse(OpenResult::Failed, "cannot open " + path);
}

PreferenceStore::OpenResult PreferenceStore::Refuse(OpenResult result, std::string reason) {
    // The caller says what this means to the player; the store only keeps the reason.
    CloseDatabase();
    values_.clear();
    setAside_.clear();
    lastError_ = std::move(reason);
    return result;
}

PreferenceStore::Attempt PreferenceStore::TryOpen(const std::string& path, std::string& message) {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    values_.clear();
    const auto classify = [&](int rc) {
        message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        switch (rc & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Attempt::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Attempt::Busy;
        default:
            return Attempt::Failed;
        }
    };
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return classify(rc);
    sqlite3_extended_result_codes(db_, 1);
    // SQLite opens a file it may not write read-only without a word; every save would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        message = "the file " + path + " may not be written by this user";
        return Attempt::Failed;
    }
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                            "value)"}) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return classify(rc);
    }
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.Ok())
            return classify(check.PrepareCode());
        rc = sqlite3_step(check.Get());
        if (rc != SQLITE_ROW)
            return classify(rc);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        if (!verdict || std::strcmp(verdict, "ok") != 0) {
            message = std::string("integrity check: ") + (verdict ? verdict : "no answer");
            return Attempt::Corrupt;
        }
    }
    Statement select(db_, "SELECT key, kind, value FROM prefs");
    if (!select.Ok())
        return classify(select.PrepareCode());
    while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.Get();
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!key)
            continue;
        switch (sqlite3_column_int(s, 1)) {
        case kInt:
            values_[key] = static_cast<int>(sqlite3_column_int64(s, 2));
            break;
        case kFloat:
            values_[key] = static_cast<float>(sqlite3_column_double(s, 2));
            break;
        case kString: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            values_[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
            break;
        }
        default:
            Log::Warning(std::string("Preference entry of unknown kind skipped: ") + key);
            break;
        }
    }
    if (rc != SQLITE_DONE)
        return classify(rc);
    // A log left by a run that ended between a commit and its fold is folded now.
    FoldLogIntoFile();
    return Attempt::Ok;
}

bool PreferenceStore::MoveAside(const std::string& path) {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    const std::string target = SetAsideName(path);
    if (::rename(path.c_str(), target.c_str()) != 0)
        return false;
    // The journal files belong to the damaged file; they go with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (Exists(side))
            ::rename(side.c_str(), (target + suffix).c_str());
    }
    Log::Warning("The preference store " + path + " is damaged; moved it aside to " + target +
                 " and starting with empty preferences");
    setAside_ = target;
    return true;
}

bool PreferenceStore::MoveDamagedLogAside(const std::string& path, const WalFileCheck::Verdict& verdict) {
    // The whole log is kept as it was, the loss is told, and only then is the live one cut after its last commit
    // before the damage: a copy that fails (a full disk) changes nothing, a start ended before the cut finds the same
    // damage and tells it again, and the cut shrinks the file in place, needing no room. A cut that fails loses
    // nothing either: SQLite replays the same commits and stops at the same damaged frame.
    const std::string log = path + "-wal";
    const std::string target = SetAsideName(log);
    if (!CopyDurably(log, log + ".copying", target))
        return false;
    std::string lost = "every commit in it is lost";
    if (verdict.commitsLost == 1)
        lost = "1 commit after it is lost";
    else if (verdict.commitsLost >= 0)
        lost = std::to_string(verdict.commitsLost) + " commits after it are lost";
    Log::Warning("The preference store's log " + log + " is damaged (" + verdict.reason + "); moved it aside to " +
                 target + " and starting from the progress saved before the damage; " + lost);
    LogFile::Sync(); // the warning outlasts even a machine that stops before the cut
    CutDurably(log, verdict.replayedSize);
    // The shared-memory index describes the log as it was; SQLite rebuilds it.
    ::unlink((path + "-shm").c_str());
    setAside_ = target;
    return true;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    std::string k(key);
    values_[k] = std::move(value);
    dirty_.insert(std::move(k));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::vector<std::string> PreferenceStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        keys.push_back(it->first);
    return keys;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
    dirty_.insert(std::string(key));
}

void PreferenceStore::DeleteKeysWithPrefix(std::string_view prefix) {
    const auto starts = [prefix](const std::string& key) { return key.compare(0, prefix.size(), prefix) == 0; };
    std::erase_if(values_, [&](const auto& entry) { return starts(entry.first); });
    // The rows go with the prefix deletion; a pending write of such a key would only bring one back.
    std::erase_if(dirty_, starts);
    if (!clearAll_)
        deletedPrefixes_.emplace_back(prefix);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    deletedPrefixes_.clear();
    clearAll_ = true;
}

bool PreferenceStore::Save() {
    if (deferDepth_ > 0)
        return true; // the scope's end commits
    return Commit();
}

bool PreferenceStore::EndDeferral() {
    if (deferDepth_ > 0)
        --deferDepth_;
    return deferDepth_ > 0 ? true : Commit();
}

bool PreferenceStore::Fail(std::string reason) {
    lastSaveError_ = std::move(reason);
    ++failedSaves_;
    if (saveFailed_)
        saveFailed_(lastSaveError_);
    return false;
}

void PreferenceStore::FoldLogIntoFile() {
    // Every frame of the log is copied into the file and the file synced, so the file alone holds every commit.
    // The log keeps its length (the next commit writes it from its start again): emptying it as well costs a
    // quarter more per save and keeps nothing more. The game is the file's only user, so nothing holds a fold back.
    int logFrames = 0;
    int folded = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
    if (rc == SQLITE_OK && folded == logFrames) {
        reportedFoldFailure_ = false;
        return;
    }
    // The commit itself is kept in the log, which SQLite replays; the next save folds again.
    if (!reportedFoldFailure_)
        Log::Warning(std::string("The preference store's log could not be folded into its file: ") +
                     sqlite3_errmsg(db_));
    reportedFoldFailure_ = true;
}

bool PreferenceStore::Commit() {
    if (!db_ && inMemory_) {
        dirty_.clear();
        clearAll_ = false;
        deletedPrefixes_.clear();
        return true;
    }
    if (!db_) {
        // Nothing can reach a disk: the changes stay in memory only, and saying so once is enough.
        if (!reportedNotOpen_)
            Log::Error("The preference store is not open; the changes are kept in memory only and will be lost");
        reportedNotOpen_ = true;
        return Fail("the save file is not open");
    }
    if (!HasUnsavedChanges())
        return true;
    if (openedInode_ != 0) {
        if (std::string reason = LeftFolderReason(path_, openedDevice_, openedInode_); !reason.empty()) {
            Log::Error("Saving the preference store failed: " + reason);
            return Fail(std::move(reason));
        }
    }
    const auto fail = [&](const char* what) {
        Log::Error(std::string("Saving the preference store failed (") + what + "): " + sqlite3_errmsg(db_));
        std::string reason = SaveFailureReason(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Fail(std::move(reason));
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Saving the preference store failed (begin): ") + sqlite3_errmsg(db_));
        return Fail(SaveFailureReason(db_));
    }
    if (clearAll_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("clear");
    if (!deletedPrefixes_.empty()) {
        // Compared as bytes, so neither wildcards nor the length of a character in UTF-8 can widen the match.
        Statement removePrefix(db_, "DELETE FROM prefs WHERE substr(CAST(key AS BLOB), 1, ?2) = ?1");
        if (!removePrefix.Ok())
            return fail("prepare");
        for (const std::string& prefix : deletedPrefixes_) {
            sqlite3_stmt* s = removePrefix.Get();
            sqlite3_reset(s);
            sqlite3_bind_blob(s, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 2, static_cast<int>(prefix.size()));
            if (sqlite3_step(s) != SQLITE_DONE)
                return fail("delete");
        }
    }
    {
        Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert.Ok() || !remove.Ok())
            return fail("prepare");
        for (const std::string& key : dirty_) {
            const Value* v = Find(key);
            sqlite3_stmt* s = v ? upsert.Get() : remove.Get();
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (v) {
                if (const int* i = std::get_if<int>(v)) {
                    sqlite3_bind_int(s, 2, kInt);
                    sqlite3_bind_int64(s, 3, *i);
                } else if (const float* f = std::get_if<float>(v)) {
                    sqlite3_bind_int(s, 2, kFloat);
                    sqlite3_bind_double(s, 3, static_cast<double>(*f));
                } else {
                    const std::string& text = std::get<std::string>(*v);
                    sqlite3_bind_int(s, 2, kString);
                    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(s) != SQLITE_DONE)
                return fail("write");
        }
    }
    if (beforeCommit_)
        beforeCommit_();
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("commit");
    dirty_.clear();
    clearAll_ = false;
    deletedPrefixes_.clear();
    lastSaveError_.clear();
    FoldLogIntoFile();
    if (afterCommit_)
        afterCommit_();
    return true;
}

} // namespace engine
