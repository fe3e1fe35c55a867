/*
 * Checks that file access through a root folder cannot reach outside it, whether by "..", by an
 * absolute path or through a symbolic link, and that text and folders inside it behave as
 * expected. The fixture makes two temporary places: one holds the root, the other holds files that
 * must survive, with links to them planted inside the root. Refusals come back as false or an
 * empty result, and the tests then look at the disk directly to see that nothing changed.
 */
#include "engine/storage/ConfinedFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::ConfinedFiles;

class ConfinedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        fs::create_directories(root_);
        fs::create_directories(outside_.Path() / "dir");
        std::ofstream(outside_ / "secret.txt") << "secret";
        std::ofstream(outside_.Path() / "dir" / "inner.txt") << "inner";
        fs::create_symlink(outside_.Path() / "dir", root_ / "linkdir");
        fs::create_symlink(outside_ / "secret.txt", root_ / "linkfile");
    }
    void TearDown() override { engine::Log::Reset(); }

    TempDir base_;
    TempDir outside_;
    // Members are initialised in declaration order, so root_ must stay below base_ and files_
    // below root_. The folder itself is only created later, in SetUp.
    fs::path root_ = base_ / "root";
    ConfinedFiles files_{root_};
};

TEST_F(ConfinedFilesTest, RefusesPathsThatLeaveTheRoot) {
    // "a/../../escape.txt" steps back to the root and then once more, ending beside it in base_.
    // "linkdir/new.txt" does not exist yet, so checking only existing targets would miss it: the
    // link in its parent has to be resolved.
    const std::string refused[] = {
        "",
        "../escape.txt",
        "a/../../escape.txt",
        (outside_ / "secret.txt").string(),
        (root_ / ".." / "escape.txt").string(),
        "linkfile",
        "linkdir/inner.txt",
        "linkdir/new.txt",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files_.Exists(path));
        EXPECT_FALSE(files_.ReadText(path));
        EXPECT_FALSE(files_.WriteText(path, "x"));
        EXPECT_FALSE(files_.AppendText(path, "x"));
        EXPECT_FALSE(files_.Delete(path));
        // For the empty path this becomes "/sub", an absolute path outside the root.
        EXPECT_FALSE(files_.CreateFolder(path + "/sub"));
    }
    EXPECT_FALSE(fs::exists(base_ / "escape.txt"));
    EXPECT_FALSE(fs::exists(outside_.Path() / "dir" / "new.txt"));
    std::ifstream secret(outside_ / "secret.txt");
    std::string text;
    secret >> text;
    EXPECT_EQ(text, "secret");
    // Paths that stay inside are fine, absolute ones included.
    EXPECT_TRUE(files_.WriteText("a/../inside.txt", "ok"));
    // Reading by absolute path shows where the write above went: "a/.." was folded away although
    // there is no folder a.
    EXPECT_EQ(files_.ReadText((root_ / "inside.txt").string()), "ok");
}

TEST_F(ConfinedFilesTest, WriteAppendReadDeleteInUtf8) {
    EXPECT_FALSE(files_.WriteText("sub/t.txt", "x")); // the folder must exist
    ASSERT_TRUE(files_.CreateFolder("sub/deeper"));
    ASSERT_TRUE(files_.WriteText("sub/t.txt", "h\xC3\xA9llo"));
    ASSERT_TRUE(files_.AppendText("sub/t.txt", "\r\nline"));
    // Appending creates a file that is missing, but the folder has to be there.
    ASSERT_TRUE(files_.AppendText("sub/new.txt", "first"));
    EXPECT_EQ(files_.ReadText("sub/t.txt"), "h\xC3\xA9llo\r\nline");
    EXPECT_EQ(files_.ReadText("sub/new.txt"), "first");
    ASSERT_TRUE(files_.WriteText("sub/t.txt", "short"));
    EXPECT_EQ(files_.ReadText("sub/t.txt"), "short");

    std::ofstream(root_ / "bom.txt", std::ios::binary) << "\xEF\xBB\xBFok\xFF";
    // Reading as text drops the byte order mark and turns the invalid byte FF into U+FFFD.
    // ReadBytes changes nothing: 3 mark bytes, 2 letters and 1 bad byte make 6.
    EXPECT_EQ(files_.ReadText("bom.txt"), "ok\xEF\xBF\xBD");
    EXPECT_EQ(files_.ReadBytes("bom.txt")->size(), 6u);

    EXPECT_TRUE(files_.Delete("sub/t.txt"));
    EXPECT_FALSE(files_.Delete("sub/t.txt"));
    EXPECT_FALSE(files_.Exists("sub/t.txt"));
    EXPECT_FALSE(files_.Delete("sub")); // a folder is not a file
}

TEST_F(ConfinedFilesTest, FolderInPlaceOfAFileReadsAsAbsent) {
    ASSERT_TRUE(files_.CreateFolder("data.txt"));
    EXPECT_TRUE(files_.Exists("data.txt"));
    EXPECT_FALSE(files_.IsFile("data.txt"));
    EXPECT_FALSE(files_.ReadText("data.txt"));
    EXPECT_FALSE(files_.WriteText("data.txt", "x"));
}

TEST_F(ConfinedFilesTest, DeleteTreeRemovesLinksWithoutFollowingThem) {
    ASSERT_TRUE(files_.CreateFolder("tree/a/b"));
    ASSERT_TRUE(files_.WriteText("tree/a/b/f.txt", "x"));
    fs::create_symlink(outside_.Path() / "dir", root_ / "tree" / "a" / "out");
    EXPECT_TRUE(files_.DeleteTree("tree"));
    EXPECT_FALSE(fs::exists(root_ / "tree"));
    EXPECT_TRUE(fs::exists(outside_.Path() / "dir" / "inner.txt"));
    // A tree that is already absent counts as deleted, while the root itself, given as ".", is
    // refused.
    EXPECT_TRUE(files_.DeleteTree("never-made"));
    EXPECT_FALSE(files_.DeleteTree("."));
    EXPECT_FALSE(files_.DeleteTree("linkdir")); // the link is refused, its target untouched
    EXPECT_TRUE(fs::exists(outside_.Path() / "dir" / "inner.txt"));
}

} // namespace
