#pragma once
// The art, fonts and sounds the build ships, checked once at start before anything reads them. Read as usual, a
// missing or damaged one is only logged and the game goes on without it: an atlas without its frame table or with
// its picture cut short draws nothing (its pixels are decoded only when first drawn), a missing font leaves every
// text empty. The build writes the checksum list kChecksumList beside them (every atlas's picture and frame table,
// every font, every sound clip, as sha256sum writes them), so each is read once whole and compared with what the
// build wrote.
#include <string>
#include <string_view>

class ShippedAssets {
public:
    static constexpr const char* kChecksumList = "Assets.sha256";

    // The SHA-256 of the checksum list that the build wrote with the shipped files, compiled into the game by the
    // build (scripts/ChecksumList.cmake), so that a list missing a line is refused as a whole.
    static std::string_view BuiltListSha256();

    // Checks that the checksum list is the one the build wrote (BuiltListSha256), then every file it names
    // (engine::ResourceChecksum::CheckList). When the list is unusable, or a file is missing or changed, logs one
    // error for the list or for each such file, naming it and the problem, fills *message (when given) with a short
    // text for the player naming the first, and answers false.
    static bool VerifyAtStartup(std::string* message = nullptr);
};
