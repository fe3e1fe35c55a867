#include "engine/storage/PreferenceStore.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/storage/SaveScope.h"
#include "engine/storage/WalFileCheck.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PreferenceStore;
using Result = PreferenceStore::OpenResult;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        token_ = engine::Log::Subscribe(
            [this](engine::LogLevel, std::string_view text) { log_ += std::string(text) + "\n"; });
    }
    void TearDown() override { engine::Log::Reset(); }

    std::string File() const { return (dir_ / PreferenceStore::kFileName).string(); }

    TempDir dir_;
    std::string log_;
    int token_ = 0;
};

TEST_F(PreferenceStoreTest, SaveAndReloadWithTypedDefaults) {
    {
        PreferenceStore store;
        ASSERT_EQ(store.OpenInFolder(dir_.Str()), Result::Opened);
        store.SetInt("coins", 120);
        store.SetFloat("volume", 0.3f);
        store.SetString("name", "K\xC3\xA9lp 'x'; DROP TABLE prefs;--");
        store.SetInt("gone", 1);
        store.SetString("cleared", "x");
        EXPECT_TRUE(store.Save());
        store.DeleteKey("gone");
        store.SetInt("coins", 121);
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    PreferenceStore store;
    ASSERT_EQ(store.OpenInFolder(dir_.Str()), Result::Opened);
    EXPECT_EQ(store.GetInt("coins"), 121);
    EXPECT_EQ(store.GetFloat("volume"), 0.3f);
    EXPECT_EQ(store.GetString("name"), "K\xC3\xA9lp 'x'; DROP TABLE prefs;--");
    EXPECT_FALSE(store.HasKey("gone"));
    // A key read with another type answers the default.
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    EXPECT_EQ(store.GetInt("missing", 7), 7);

    store.DeleteAll();
    store.SetInt("after", 1);
    EXPECT_TRUE(store.Save());
    store.Close();
    ASSERT_EQ(store.OpenInFolder(dir_.Str()), Result::Opened);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("cleared"));
    EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreLostUntilSave) {
    {
        PreferenceStore store;
        ASSERT_EQ(store.OpenInFolder(dir_.Str()), Result::Opened);
        store.SetInt("level", 3);
        store.Save();
        store.SetInt("level", 4);
        store.SetString("draft", "x");
        EXPECT_EQ(store.GetInt("level"), 4); // reads see pending changes
    }
    PreferenceStore store;
    ASSERT_EQ(store.OpenInFolder(dir_.Str()), Result::Opened);
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_FALSE(store.HasKey("draft"));
}

TEST_F(PreferenceStoreTest, PrefixDeleteTakesSavedAndUnsavedKeysAndNoWildcards) {
    {
        PreferenceStore store;
        ASSERT_EQ(store.OpenInFolder(dir_.Str()), Result::Opened);
        store.SetInt("KW_ALARM_saved", 1);
        store.SetInt("KWXALARM_lookalike", 2); // "_" must not match any character
        store.SetInt("KW_ALARM", 3);            // shorter than the prefix
        store.SetString("\xC3\xA9t\xC3\xA9_a", "x");
        store.SetString("\xC3\xA9t\xC3\xA9Xb", "y");
        ASSERT_TRUE(store.Save());
        store.SetInt("KW_ALARM_unsaved", 4);
        store.DeleteKeysWithPrefix("KW_ALARM_");
        store.DeleteKeysWithPrefix("\xC3\xA9t\xC3\xA9_");
        EXPECT_FALSE(store.HasKey("KW_ALARM_saved"));
        EXPECT_FALSE(store.HasKey("KW_ALARM_unsaved"));
        EXPECT_EQ(store.KeysWithPrefix("KW"), (std::vector<std::string>{"KWXALARM_lookalike", "KW_ALARM"}));
        EXPECT_TRUE(store.HasUnsavedChanges());
        store.SetInt("KW_ALARM_after", 5); // set after the delete: kept
        ASSERT_TRUE(store.Save());
    }
    // A later session's keys, deleted and saved, stay deleted.
    {
        PreferenceStore writer;
        ASSERT_EQ(writer.OpenInFolder(dir_.Str()), Result::Opened);
        writer.SetInt("KW_ALARM_late", 6);
        ASSERT_TRUE(writer.Save());
    }
    PreferenceStore reader;
    ASSERT_EQ(reader.OpenInFolder(dir_.Str()), Result::Opened);
    EXPECT_EQ(reader.GetInt("KWXALARM_lookalike"), 2);
    EXPECT_EQ(reader.GetInt("KW_ALARM"), 3);
    EXPECT_EQ(reader.GetInt("KW_ALARM_after"), 5);
    EXPECT_FALSE(reader.HasKey("KW_ALARM_saved"));
    EXPECT_FALSE(reader.HasKey("\xC3\xA9t\xC3\xA9_a"));
    EXPECT_EQ(reader.GetString("\xC3\xA9t\xC3\xA9Xb"), "y");
    reader.DeleteKeysWithPrefix("KW_ALARM_");
    ASSERT_TRUE(reader.Save());
    reader.Close();
    ASSERT_EQ(reader.OpenInFolder(dir_.Str()), Result::Opened);
    EXPECT_FALSE(reader.HasKey("KW_ALARM_late"));
    EXPECT_FALSE(reader.HasKey("KW_ALARM_after"));
}

TEST_F(PreferenceStoreTest, KilledInsideSaveKeepsTheLastSavedState) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        PreferenceStore store;
        if (store.OpenInFolder(dir_.Str()) != Result::Opened)
            ::_exit(2);
        store.SetInt("coins", 10);
        store.SetString("keep", "yes");
        if (!store.Save())
            ::_exit(3);
        store.SetInt("coins", 99);
        store.SetString("big", std::string(1 << 20, 'x'));
        store.DeleteKey("keep");
        store.SetBeforeCommitHook([&] {
            const char ready = 'r';
            (void)!::write(pipeFds[1], &ready, 1);
            for (;;)
                ::pause(); // killed here, inside the transaction
        });
        store.Save();
        ::_exit(4);
    }
    ::close(pipeFds[1]);
    char signal = 0;
    ASSERT_EQ(::read(pipeFds[0], &signal, 1), 1) << "the child ended before writing";
    ::close(pipeFds[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    PreferenceStore store;
    ASSERT_EQ(store.OpenInFolder(dir_.Str()), Result::Opened);
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_EQ(store.GetString("keep"), "yes");
    EXPECT_FALSE(store.HasKey("big"));
}

// A database with enough rows to span many pages.
void MakeDatabase(const std::string& path) {
    PreferenceStore store;
    ASSERT_EQ(store.Open(path), Result::Opened);
    for (int i = 0; i < 400; ++i)
        store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    ASSERT_TRUE(store.Save());
}

void Overwrite(const std::string& path, long offset, const std::string& bytes, bool truncate) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary | (truncate ? std::ios::trunc : std::ios::in));
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        long offset;
        bool truncate;
    } const cases[] = {
        {"not a database", 0, true},      // SQLITE_NOTADB
        {"malformed pages", 4096, false}, // SQLITE_CORRUPT from the pages of the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        if (!c.truncate)
            MakeDatabase(File());
        Overwrite(File(), c.offset, std::string(8192, '\x5A'), c.truncate);
        log_.clear();

        PreferenceStore store;
        ASSERT_EQ(store.Open(File()), Result::RecoveredCorrupt);
        EXPECT_NE(log_.find("is damaged; moved it aside to " + File() + ".corrupt"), std::string::npos) << log_;
        EXPECT_EQ(store.SetAsidePath(), File() + ".corrupt");
        EXPECT_TRUE(std::filesystem::exists(File() + ".corrupt"));
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
        store.Close();
        ASSERT_EQ(store.Open(File()), Result::Opened);
        EXPECT_EQ(store.GetInt("fresh"), 1);
    }
}

TEST_F(PreferenceStoreTest, StoreHeldByAnotherCopyIsLeftAlone) {
    PreferenceStore first;
    ASSERT_EQ(first.Open(File()), Result::Opened);
    first.SetInt("coins", 5);
    ASSERT_TRUE(first.Save());

    PreferenceStore second;
    EXPECT_EQ(second.Open(File()), Result::Locked);
    EXPECT_NE(second.LastError().find("in use by another running copy"), std::string::npos) << second.LastError();
    EXPECT_FALSE(second.IsDurable());
    EXPECT_FALSE(std::filesystem::exists(File() + ".corrupt"));
    first.SetInt("coins", 6);
    EXPECT_TRUE(first.Save());

    first.Close();
    ASSERT_EQ(second.Open(File()), Result::Opened);
    EXPECT_EQ(second.GetInt("coins"), 6);
}

TEST_F(PreferenceStoreTest, SqliteLockHeldWithoutOurLockIsNotCorrupt) {
    MakeDatabase(File());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    PreferenceStore store;
    EXPECT_EQ(store.Open(File()), Result::Locked);
    EXPECT_FALSE(std::filesystem::exists(File() + ".corrupt"));
    sqlite3_close(other);
}

TEST_F(PreferenceStoreTest, UnopenableFileFallsBackToMemory) {
    PreferenceStore store;
    EXPECT_EQ(store.Open((dir_ / "missing-folder" / "prefs.db").string()), Result::Failed);
    EXPECT_NE(store.LastError().find("missing-folder"), std::string::npos) << store.LastError();
    store.SetInt("a", 1);
    log_.clear();
    // Nothing reached a disk, and Save says so; the error is told once, not at every save.
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log_, "The preference store is not open; the changes are kept in memory only and will be lost\n");
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("a"), 1);
    // A store kept in memory on purpose (tests) saves into memory.
    store.OpenInMemory();
    store.SetInt("a", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_FALSE(store.IsDurable());
}

TEST_F(PreferenceStoreTest, SavesInsideAScopeReachTheDiskInOneCommit) {
    PreferenceStore store;
    ASSERT_EQ(store.Open(File()), Result::Opened);
    int commits = 0;
    store.SetAfterCommitHook([&] { ++commits; });
    {
        engine::SaveScope action(store);
        store.SetInt("coins", 700);
        EXPECT_TRUE(store.Save()); // waits for the scope
        {
            engine::SaveScope inner(store);
            store.SetInt("unlimited", 86400);
            EXPECT_TRUE(inner.Commit()); // the outer scope still holds it
        }
        store.SetString("record", "bought");
        EXPECT_EQ(commits, 0);
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_TRUE(action.Commit());
        EXPECT_TRUE(action.Commit()); // a second end commits nothing more
    }
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
    // Outside a scope every save is its own commit again.
    store.SetInt("coins", 600);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(commits, 2);

    PreferenceStore again;
    store.Close();
    ASSERT_EQ(again.Open(File()), Result::Opened);
    EXPECT_EQ(again.GetInt("coins"), 600);
    EXPECT_EQ(again.GetInt("unlimited"), 86400);
    EXPECT_EQ(again.GetString("record"), "bought");
}

TEST_F(PreferenceStoreTest, TheFileAloneHoldsEveryCommit) {
    PreferenceStore store;
    ASSERT_EQ(store.Open(File()), Result::Opened);
    store.SetInt("coins", 42);
    ASSERT_TRUE(store.Save());
    // A copy of the file alone, taken while the game still runs (as a backup or a kill would leave it).
    TempDir copy;
    std::filesystem::copy_file(File(), copy / PreferenceStore::kFileName);

    PreferenceStore fromCopy;
    ASSERT_EQ(fromCopy.OpenInFolder(copy.Str()), Result::Opened);
    EXPECT_EQ(fromCopy.GetInt("coins"), 42);
}

TEST_F(PreferenceStoreTest, AFailedSaveIsToldWithItsReasonAndKeepsTheChanges) {
    MakeDatabase(File());
    PreferenceStore store;
    ASSERT_EQ(store.Open(File()), Result::Opened);
    std::vector<std::string> told;
    store.SetSaveFailedListener([&](const std::string& reason) { told.push_back(reason); });
    // Another connection holds the file's write lock, so the save cannot begin.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("coins", 5);
    {
        engine::SaveScope action(store);
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(action.Commit());
    }
    EXPECT_EQ(told, std::vector<std::string>{"the save file is busy"});
    EXPECT_EQ(store.LastSaveError(), "the save file is busy");
    EXPECT_EQ(store.FailedSaveCount(), 1);
    EXPECT_TRUE(store.HasUnsavedChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The changes were kept pending: the next save writes them, and the error is over.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.LastSaveError(), "");
    EXPECT_EQ(told.size(), 1u);
}

// A data folder removed while the game runs, or its store file removed or replaced, would take the commits with it
// unseen (SQLite writes on into the files it holds open): a save into a file that is no longer the one in the folder
// fails with its reason and keeps the changes.
TEST_F(PreferenceStoreTest, ASaveFailsOnceTheFileOpenedIsNoLongerInTheDataFolder) {
    const std::string kFileGone = "the save file was removed or replaced";
    const struct {
        const char* name;
        std::function<void(const std::string& file)> change;
        std::string reason;
    } cases[] = {
        {"folder removed", [this](const std::string&) { std::filesystem::remove_all(dir_.Path()); },
         "the data folder was removed"},
        {"file removed", [](const std::string& file) { std::filesystem::remove(file); }, kFileGone},
        {"file replaced by a copy",
         [](const std::string& file) {
             std::filesystem::copy_file(file, file + ".copy");
             std::filesystem::rename(file + ".copy", file);
         },
         kFileGone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        PreferenceStore store;
        ASSERT_EQ(store.Open(File()), Result::Opened);
        std::vector<std::string> told;
        store.SetSaveFailedListener([&](const std::string& reason) { told.push_back(reason); });
        store.SetInt("coins", 1);
        ASSERT_TRUE(store.Save());
        c.change(File());
        store.SetInt("coins", 2);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(told, std::vector<std::string>{c.reason});
        EXPECT_EQ(store.FailedSaveCount(), 1);
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
}

TEST_F(PreferenceStoreTest, AFileTheGameMayNotWriteIsRefused) {
    MakeDatabase(File());
    ASSERT_EQ(::chmod(File().c_str(), 0444), 0);
    // Root writes a read-only file anyway; the check then runs as an unprivileged user, for whom the root-owned
    // file is another user's.
    ASSERT_EQ(::chmod(dir_.Str().c_str(), 0777), 0);
    ASSERT_EQ(::chmod((File() + ".lock").c_str(), 0666), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(10);
        // A temporary folder for its owner alone (TMPDIR of mode 0700) is out of the user's reach.
        if (::access(dir_.Str().c_str(), X_OK) != 0)
            ::_exit(14);
        PreferenceStore store;
        if (store.Open(File()) != Result::Failed)
            ::_exit(11);
        if (store.LastError() != "cannot open " + File() + ": the file " + File() + " may not be written by this user")
        {
            std::fprintf(stderr, "refused because: %s\n", store.LastError().c_str());
            ::_exit(12);
        }
        ::_exit(store.IsDurable() ? 13 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 14)
        GTEST_SKIP() << "the unprivileged user cannot enter " << dir_.Str();
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop root, 11: not refused, 12: another reason, 13: durable";
}

// A store whose last three commits live only in its log, as a run killed before folding it would leave it: the
// file and its log are copied into `folder` while the writer is still open. The first two commits take two frames
// each (the table's page and its key index); the third, a long text, takes five (with three pages of the text).
void MakeStoreWithCommitsInItsLog(const std::filesystem::path& folder) {
    const std::string path = (folder / PreferenceStore::kFileName).string();
    {
        PreferenceStore store;
        ASSERT_EQ(store.Open(path), Result::Opened);
        store.SetInt("base", 1);
        ASSERT_TRUE(store.Save());
    }
    TempDir live;
    const std::string livePath = (live / "live.db").string();
    std::filesystem::copy_file(path, livePath);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(livePath.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (const char* sql : {"INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('commit1', 0, 1)",
                            "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('commit2', 0, 2)",
                            "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('commit3', 2, "
                            "replace(hex(zeroblob(5000)), '0', 'x'))"})
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    std::filesystem::copy_file(livePath, path, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(livePath + "-wal", path + "-wal");
    sqlite3_close(db);
}

// `folder` emptied, then MakeStoreWithCommitsInItsLog there; the path of the store's log.
std::string FreshStoreWithCommitsInItsLog(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    MakeStoreWithCommitsInItsLog(folder);
    return (folder / PreferenceStore::kFileName).string() + "-wal";
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr long kFrame = 24 + 4096; // the frame header and one page
constexpr int kFrames = 9;         // the frames of MakeStoreWithCommitsInItsLog's log
// The offset of frame n (from 1): its header of page number, commit field, two salts and checksum.
constexpr long HeaderOf(int n) {
    return 32 + (n - 1) * kFrame;
}
// An offset inside the page of frame n.
constexpr long PageOf(int n) {
    return HeaderOf(n) + 24 + 100;
}

// Seals the frames of the log at `path` from frame `first` on again after a change to them, as a writer that had
// written the changed bytes would have: each frame's checksum runs on from the one before it.
void Reseal(const std::string& path, int first) {
    std::string log = ReadAll(path);
    const auto byte = [&](long at) {
        return std::uint32_t{static_cast<unsigned char>(log[static_cast<std::size_t>(at)])};
    };
    const auto big = [&](long at) { return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3); };
    const bool bigEndianWords = (byte(3) & 1) != 0;
    const auto word = [&](long at) {
        return bigEndianWords ? big(at) : byte(at + 3) << 24 | byte(at + 2) << 16 | byte(at + 1) << 8 | byte(at);
    };
    const auto put = [&](long at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            log[static_cast<std::size_t>(at + i)] = static_cast<char>(value >> (24 - 8 * i));
    };
    const long before = first == 1 ? 24 : HeaderOf(first - 1) + 16;
    std::uint32_t s1 = big(before);
    std::uint32_t s2 = big(before + 4);
    for (int n = first; n <= kFrames; ++n) {
        const auto run = [&](long from, long size) {
            for (long i = from; i < from + size; i += 8) {
                s1 += word(i) + s2;
                s2 += word(i + 4) + s1;
            }
        };
        run(HeaderOf(n), 8);
        run(HeaderOf(n) + 24, 4096);
        put(HeaderOf(n) + 16, s1);
        put(HeaderOf(n) + 20, s2);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << log;
}

TEST_F(PreferenceStoreTest, ADamagedLogIsMovedAsideAndAnIntactOneIsReplayed) {
    struct Case {
        const char* name;
        long damage; // where four bytes of the log are changed (0: nowhere)
        long cut;    // how many bytes are cut from the log's end
        Result result;
        int commitsKept;
        const char* why = "";                   // the warning's reason for the damage
        const char* lost = "";                  // and its count of lost commits
        std::string bytes = "\x5A\x5A\x5A\x5A"; // the bytes written at `damage`
        bool resealed = false;                  // the frames' checksums made to match the change
    } const cases[] = {
        {"intact", 0, 0, Result::Opened, 3},
        {"torn last frame", 0, kFrame / 2, Result::Opened, 2},
        // The last frame's page half written when the process ended: nothing follows to say it was a whole commit.
        {"damaged last frame", PageOf(kFrames), 0, Result::Opened, 2},
        // The third commit ended before its last frame: the frames after the damage end no commit.
        {"damage before frames that end no commit", PageOf(5), kFrame, Result::Opened, 2},
        {"header", 12, 0, Result::RecoveredJournal, 0, "its header's checksum does not match",
         "3 commits after it are lost"},
        // The frames still carry the salts the header had: they are this round's, and all of their commits are lost.
        {"header's salts", 16, 0, Result::RecoveredJournal, 0, "its header's checksum does not match",
         "3 commits after it are lost"},
        {"first frame's page", PageOf(1), 0, Result::RecoveredJournal, 0,
         "frame 1 is damaged and later commits follow it", "3 commits after it are lost"},
        // A damaged frame that ended a commit is counted with the commits lost, whatever part of it was hit; one
        // inside a commit is not, though its commit field now reads set.
        {"first commit's last frame's salts", HeaderOf(2) + 8, 0, Result::RecoveredJournal, 0,
         "frame 2 is damaged and later commits follow it", "3 commits after it are lost"},
        {"second commit's commit field cleared", HeaderOf(4) + 4, 0, Result::RecoveredJournal, 1,
         "frame 4 is damaged and later commits follow it", "2 commits after it are lost", std::string(4, '\0')},
        {"second commit's last page number", HeaderOf(4), 0, Result::RecoveredJournal, 1,
         "frame 4 is damaged and later commits follow it", "2 commits after it are lost"},
        {"commit field set inside the second commit", HeaderOf(3) + 4, 0, Result::RecoveredJournal, 1,
         "frame 3 is damaged and later commits follow it", "2 commits after it are lost"},
        // SQLite takes no frame of page 0, even one whose checksum matches.
        {"page number 0", HeaderOf(4), 0, Result::RecoveredJournal, 1, "frame 4 is damaged and later commits follow it",
         "2 commits after it are lost", std::string(4, '\0'), true},
        {"second commit's first page", PageOf(3), 0, Result::RecoveredJournal, 1,
         "frame 3 is damaged and later commits follow it", "2 commits after it are lost"},
        {"third commit's first page", PageOf(5), 0, Result::RecoveredJournal, 2,
         "frame 5 is damaged and later commits follow it", "1 commit after it is lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = FreshStoreWithCommitsInItsLog(dir_.Path());
        ASSERT_EQ(engine::WalFileCheck::Check(log).commits, 3);
        ASSERT_EQ(std::filesystem::file_size(log), 32u + kFrames * kFrame);
        if (c.cut > 0)
            std::filesystem::resize_file(log, std::filesystem::file_size(log) - c.cut);
        if (c.damage > 0)
            Overwrite(log, c.damage, c.bytes, false);
        if (c.resealed)
            Reseal(log, static_cast<int>((c.damage - 32) / kFrame) + 1);
        const std::string damaged = ReadAll(log);
        log_.clear();
        // The loss is told while the log is still whole and its copy is complete: a start ended right after the
        // warning tells it again, and none ends with the commits cut and the loss untold.
        bool toldOverTheWholeLog = false;
        const int told = engine::Log::Subscribe([&](engine::LogLevel, std::string_view) {
            toldOverTheWholeLog = ReadAll(log) == damaged && ReadAll(log + ".corrupt") == damaged;
        });

        PreferenceStore store;
        const Result result = store.Open(File());
        engine::Log::Unsubscribe(told);
        ASSERT_EQ(result, c.result) << log_;
        EXPECT_EQ(store.GetInt("base"), 1);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(store.HasKey("commit" + std::to_string(i)), i <= c.commitsKept) << i;
        if (c.result == Result::RecoveredJournal) {
            EXPECT_EQ(store.SetAsidePath(), log + ".corrupt");
            EXPECT_TRUE(ReadAll(log + ".corrupt") == damaged) << "the log kept aside differs from the damaged one";
            EXPECT_TRUE(toldOverTheWholeLog) << "the log was cut, or its copy incomplete, before the loss was told";
            EXPECT_EQ(log_, "The preference store's log " + log + " is damaged (" + c.why + "); moved it aside to " +
                                log + ".corrupt and starting from the progress saved before the damage; " + c.lost +
                                "\n");
            // A run ended now finds no damage to set aside again.
            EXPECT_NE(engine::WalFileCheck::Check(log).state, engine::WalFileCheck::State::Damaged);
        } else {
            EXPECT_EQ(log_, "");
        }
        // Whatever the log held is folded into the file at once: the file alone is whole.
        TempDir copy;
        std::filesystem::copy_file(File(), copy / PreferenceStore::kFileName);
        PreferenceStore fromCopy;
        ASSERT_EQ(fromCopy.OpenInFolder(copy.Str()), Result::Opened);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(fromCopy.HasKey("commit" + std::to_string(i)), i <= c.commitsKept) << i;
    }
}

TEST_F(PreferenceStoreTest, ADamagedLogThatCannotBeCopiedAsideIsLeftAsItWas) {
    // No file may grow past two pages, as on a disk all but full: the copy of the log fails, or the start is killed
    // inside it (at the write past the limit).
    struct Case {
        const char* name;
        bool killed;
    } const cases[] = {{"copy fails", false}, {"killed inside the copy", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = FreshStoreWithCommitsInItsLog(dir_.Path());
        Overwrite(log, PageOf(3), "\x5A\x5A\x5A\x5A", false);
        const std::string damaged = ReadAll(log);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (c.killed)
                ::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
            else
                ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{8192, 8192};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(10);
            PreferenceStore store;
            if (store.Open(File()) != Result::Failed)
                ::_exit(11);
            if (store.LastError() != "the write-ahead log " + log +
                                         " is damaged (frame 3 is damaged and later commits follow it) and cannot be "
                                         "moved aside: File too large") {
                std::fprintf(stderr, "refused because: %s\n", store.LastError().c_str());
                ::_exit(12);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.killed) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed inside the copy: " << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no file size limit, 11: not refused, 12: another reason";
        }
        EXPECT_TRUE(ReadAll(log) == damaged) << "the log was changed";
        EXPECT_FALSE(std::filesystem::exists(log + ".corrupt"));

        // With room again the next start keeps the commit before the damage, and its whole copy of the log is the
        // only file it set aside.
        PreferenceStore store;
        ASSERT_EQ(store.Open(File()), Result::RecoveredJournal);
        EXPECT_TRUE(store.HasKey("commit1"));
        EXPECT_FALSE(store.HasKey("commit2"));
        EXPECT_EQ(store.SetAsidePath(), log + ".corrupt");
        EXPECT_TRUE(ReadAll(log + ".corrupt") == damaged) << "the log kept aside differs from the damaged one";
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"prefs.db", "prefs.db-shm", "prefs.db-wal", "prefs.db-wal.corrupt",
                                                "prefs.db.lock"}));
    }
}

} // namespace
