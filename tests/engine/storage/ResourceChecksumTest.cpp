#include "engine/storage/ResourceChecksum.h"

#include <fstream>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/storage/StoragePaths.h"

namespace {

using engine::ResourceChecksum;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(ResourceChecksum, TheDigestIsSha256InLowerCaseHex) {
    EXPECT_EQ(ResourceChecksum::Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ResourceChecksum::Sha256Hex(Bytes("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ResourceChecksum::FileText("Data.Root.MASTER.bin", Bytes("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  Data.Root.MASTER.bin\n");
}

// Every change to the file or to its checksum file is refused; only the pair as written passes.
TEST(ResourceChecksum, OnlyTheFileAsItsChecksumFileWroteItPasses) {
    const std::string name = "Data.Root.MASTER.bin";
    const std::vector<std::uint8_t> file = Bytes("\x0a\x05REC_P\x12\x03key-of-the-last-record");
    const std::string good = ResourceChecksum::FileText(name, file);
    const std::string hex = good.substr(0, 64);

    std::vector<std::uint8_t> changed = file;
    changed[changed.size() - 2] ^= 0x01; // one bit of the last record's key
    const std::vector<std::uint8_t> truncated(file.begin(), file.end() - 1);
    std::vector<std::uint8_t> grown = file;
    grown.push_back(0);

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
        const std::string problem = ResourceChecksum::Problem(name, c.bytes, c.checksum);
        if (c.problem.empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(ResourceChecksum, AResourceIsCheckedWithTheChecksumFileBesideIt) {
    TempDir assets;
    engine::StoragePaths::SetAssetsRoot(assets.Str());
    EXPECT_EQ(ResourceChecksum::ResourceProblem("Data.Root.bin"), "it is missing");
    std::ofstream(assets / "Data.Root.bin", std::ios::binary) << "abc";
    EXPECT_EQ(ResourceChecksum::ResourceProblem("Data.Root.bin"), "its checksum file Data.Root.bin.sha256 is missing");
    std::ofstream(assets / "Data.Root.bin.sha256") << ResourceChecksum::FileText("Data.Root.bin", Bytes("abc"));
    EXPECT_EQ(ResourceChecksum::ResourceProblem("Data.Root.bin"), "");
    engine::StoragePaths::Reset();
}

} // namespace
