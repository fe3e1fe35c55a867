/*
 * Tests how a file is matched against its recorded SHA-256, alone or as part of a list. FileText
 * makes a checksum line, Problem compares given bytes with such a line, ResourceProblem reads both
 * from the assets root, and CheckList reads a list whose own digest the caller passes in. The
 * answers are texts, and an empty one means nothing is wrong. The tests that read from disk point
 * the static root in StoragePaths at a temporary folder first and reset it at the end.
 */
#include "engine/storage/ResourceChecksum.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

namespace {

using engine::ResourceChecksum;

// The iterators are not convertible to a byte, so the braces choose the vector's range
// constructor. A string literal passed here ends at its first NUL, so test data must not contain
// one.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(ResourceChecksum, TheDigestIsSha256InLowerCaseHex) {
    EXPECT_EQ(ResourceChecksum::Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ResourceChecksum::Sha256Hex(Bytes("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The line is the digest, two spaces, the name and a newline, the layout that sha256sum uses.
    EXPECT_EQ(ResourceChecksum::FileText("Data.Root.MASTER.bin", Bytes("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  Data.Root.MASTER.bin\n");
}

// Every change to the file or to its checksum file is refused; only the pair as written passes.
TEST(ResourceChecksum, OnlyTheFileAsItsChecksumFileWroteItPasses) {
    const std::string name = "Data.Root.MASTER.bin";
    const std::vector<std::uint8_t> file = Bytes("\x0a\x05REC_P\x12\x03key-of-the-last-record");
    const std::string good = ResourceChecksum::FileText(name, file);
    // SHA-256 gives 32 bytes, which are 64 hex digits, so this is the digest without the spaces
    // and the name.
    const std::string hex = good.substr(0, 64);

    std::vector<std::uint8_t> changed = file;
    changed[changed.size() - 2] ^= 0x01; // one bit of the last record's key
    // Drops only the final 'd' of the key, so the loss is as small as it can be.
    const std::vector<std::uint8_t> truncated(file.begin(), file.end() - 1);
    std::vector<std::uint8_t> grown = file;
    grown.push_back(0);

    // The message begins with the digest of the bytes as found, which differs from case to case,
    // so only the constant part after it is kept here.
    const std::string mismatch = "is not the " + hex +
                                 " of Data.Root.MASTER.bin.sha256: the file was changed or "
                                 "cut short after it was built";
    const std::string malformed =
        "its checksum file Data.Root.MASTER.bin.sha256 is not one line of a SHA-256 and the file's name";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::optional<std::string> checksum;
        std::string problem; // a part of the answer; empty: none
    };
    // The final newline may be missing, but nothing else about the line may vary: 40 digits
    // instead of 64, a 'g' among the digits, a single space or a second line all count as
    // malformed. A well-formed line for another name gets its own message, even though its digest
    // matches the bytes.
    const Case cases[] = {
        {"as written", file, good, ""},
        {"without the final newline", file, good.substr(0, good.size() - 1), ""},
        {"a changed byte near the end", changed, good, mismatch},
        {"cut short", truncated, good, mismatch},
        {"grown", grown, good, mismatch},
        {"emptied", {}, good, mismatch},
        {"no checksum file", file, std::nullopt, "its checksum file Data.Root.MASTER.bin.sha256 is missing"},
        {"an empty checksum file", file, "", malformed},
        {"a cut-off digest", file, hex.substr(0, 40) + "  " + name + "\n", malformed},
        {"a digest with a non-hex digit", file, "g" + good.substr(1), malformed},
        {"one space between digest and name", file, hex + " " + name + "\n", malformed},
        {"a second line", file, good + good, malformed},
        {"another file's checksum", file, ResourceChecksum::FileText("Data.Root.UX_A.bin", file),
         "its checksum file Data.Root.MASTER.bin.sha256 is for Data.Root.UX_A.bin"},
    };
    for (const Case& c : cases) {
        // An absent checksum file is passed as nullopt and an empty one as an empty string, and
        // the two give different problems.
        const std::string problem = ResourceChecksum::Problem(name, c.bytes, c.checksum);
        // Searching for an empty string succeeds in any text, so the cases that must pass need an
        // exact comparison.
        if (c.problem.empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(ResourceChecksum, AResourceIsCheckedWithTheChecksumFileBesideIt) {
    TempDir assets;
    engine::StoragePaths::SetAssetsRoot(assets.Str());
    // With neither file present the resource itself is reported, before its checksum file is
    // looked at.
    EXPECT_EQ(ResourceChecksum::ResourceProblem("Data.Root.bin"), "it is missing");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next check reads it.
    std::ofstream(assets / "Data.Root.bin", std::ios::binary) << "abc";
    EXPECT_EQ(ResourceChecksum::ResourceProblem("Data.Root.bin"), "its checksum file Data.Root.bin.sha256 is missing");
    std::ofstream(assets / "Data.Root.bin.sha256") << ResourceChecksum::FileText("Data.Root.bin", Bytes("abc"));
    EXPECT_EQ(ResourceChecksum::ResourceProblem("Data.Root.bin"), "");
    // The root is static, so without this later tests in the process would still point at a folder
    // that is about to be removed.
    engine::StoragePaths::Reset();
}

// A list passes only when it is whole, the very list the build wrote, and every file it names is as it vouches; each
// fault names its file.
TEST(ResourceChecksum, AChecksumListVouchesForEveryFileItNames) {
    TempDir assets;
    engine::StoragePaths::SetAssetsRoot(assets.Str());
    // A stream does not create missing folders, so this one must exist before the files are
    // written.
    std::filesystem::create_directories(assets / "atlases");
    std::ofstream(assets / "atlases/a.png", std::ios::binary) << "abc";
    std::ofstream(assets / "atlases/a.json", std::ios::binary) << "{}";
    const std::string png = ResourceChecksum::FileText("atlases/a.png", Bytes("abc"));
    const std::string json = ResourceChecksum::FileText("atlases/a.json", Bytes("{}"));
    const std::string gone = ResourceChecksum::FileText("atlases/gone.png", Bytes("abc"));
    // A well-formed line for a.json with the digest of other contents, so the file on disk looks
    // changed.
    const std::string stale = ResourceChecksum::FileText("atlases/a.json", Bytes("{\"frames\": []}"));
    // Lines are counted from 1; the cases put a good line first and the bad one second.
    const std::string badLine = "its line 2 is not a SHA-256 and a file's name";
    // Names are printed escaped and cut, never as the list gives them; a cut keeps whole characters.
    std::string longName = "atlases/x";
    std::string longPrinted = longName;
    // The prefix is 9 bytes and each é takes 2 in UTF-8. The expected text keeps 95 of them, 199
    // bytes in all, since a cut at byte 200 would split the 96th.
    for (int i = 0; i < 150; ++i)
        longName += "\u00e9";
    for (int i = 0; i < 95; ++i)
        longPrinted += "\u00e9";
    // None of these files exists, so each name turns up in a problem text. They cover control
    // characters, an escape sequence, bytes that are not valid UTF-8 and a name that is too long.
    const std::string odd = ResourceChecksum::FileText("atlases/a\r.png", Bytes("abc")) +
                            ResourceChecksum::FileText("atlases/\x1b[2J\t\x7f.png", Bytes("abc")) +
                            ResourceChecksum::FileText("atlases/\xff\xc3.png", Bytes("abc")) +
                            ResourceChecksum::FileText(longName, Bytes("abc"));
    // The list as the build wrote it is known by its own digest, so a line lost with its file's damage is seen.
    const auto notBuilt = [](const std::string& list, const std::string& built) {
        return "its SHA-256 " + ResourceChecksum::Sha256Hex(Bytes(list)) + " is not the " +
               ResourceChecksum::Sha256Hex(Bytes(built)) +
               " that the game was built with: the list was changed or cut short after it was built";
    };
    struct Case {
        const char* what;
        std::optional<std::string> list;
        std::string listProblem;
        std::vector<std::string> files;                  // "name: problem" of each file refused, in the list's order
        std::optional<std::string> built = std::nullopt; // the list the build wrote; none: `list` itself
    };
    // A list with a problem of its own yields no file results: in "a line removed" gone.png is
    // missing too, yet only the list is reported. Digits are cut with substr(10), which leaves 54
    // of 64.
    const Case cases[] = {
        {"as written", png + json, "", {}},
        {"without the final newline", png + json.substr(0, json.size() - 1), "", {}},
        {"no list", std::nullopt, "it is missing", {}},
        {"an empty list", "", "it names no file", {}},
        {"a blank line between", png + "\n" + json, badLine, {}},
        {"a cut-off digest", png + json.substr(10), badLine, {}},
        {"a missing and a changed file",
         gone + png + stale,
         "",
         {"atlases/gone.png: it is missing",
          "atlases/a.json: its SHA-256 " + ResourceChecksum::Sha256Hex(Bytes("{}")) + " is not the " +
              stale.substr(0, 64) + " of Assets.sha256: the file was changed or cut short after it was built"}},
        {"odd names",
         odd,
         "",
         {"atlases/a\\r.png: it is missing", "atlases/\\x1b[2J\\t\\x7f.png: it is missing",
          "atlases/\\xff\\xc3.png: it is missing", longPrinted + "...: it is missing"}},
        {"a line removed", gone + json, notBuilt(gone + json, gone + png + json), {}, gone + png + json},
        {"cut at a line's end", png, notBuilt(png, png + json), {}, png + json},
    };
    for (const Case& c : cases) {
        // Clears the list of the case before, or "no list" would find it; removing a file that is
        // not there is no error.
        std::filesystem::remove(assets / "Assets.sha256");
        if (c.list)
            std::ofstream(assets / "Assets.sha256", std::ios::binary) << *c.list;
        // Unless a case names another built list, the digest is taken from the list itself, so the
        // digest check cannot hide the problem the case is about.
        const std::string built = c.built ? *c.built : c.list.value_or("");
        const ResourceChecksum::ListCheck check =
            ResourceChecksum::CheckList("Assets.sha256", ResourceChecksum::Sha256Hex(Bytes(built)));
        EXPECT_EQ(check.listProblem, c.listProblem) << c.what;
        std::vector<std::string> files;
        // Files that pass are absent from the result, and the comparison below also fixes the
        // order of the others.
        for (const auto& file : check.files)
            files.push_back(file.name + ": " + file.problem);
        EXPECT_EQ(files, c.files) << c.what;
    }
    engine::StoragePaths::Reset();
}

} // namespace
