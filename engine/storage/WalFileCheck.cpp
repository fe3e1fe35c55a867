#include "engine/storage/WalFileCheck.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagic = 0x377f0682;
constexpr std::uint32_t kVersion = 3007000;

std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t LittleEndian(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

struct Checksum {
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    bool operator==(const Checksum&) const = default;
};

// The log's running checksum over `size` bytes (a multiple of 8), in pairs of 32-bit words.
Checksum Run(Checksum sum, const unsigned char* data, std::size_t size, bool bigEndianWords) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint32_t a = bigEndianWords ? BigEndian(data + i) : LittleEndian(data + i);
        const std::uint32_t b = bigEndianWords ? BigEndian(data + i + 4) : LittleEndian(data + i + 4);
        sum.s1 += a + sum.s2;
        sum.s2 += b + sum.s1;
    }
    return sum;
}

} // namespace

WalFileCheck::Verdict WalFileCheck::Check(const std::string& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    if (!in)
        return {};
    const std::vector<unsigned char> log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (log.empty())
        return {};
    if (log.size() < kHeaderSize)
        return {State::Damaged, 0, 0, 0, "shorter than its header"};
    const unsigned char* header = log.data();
    const std::uint32_t magic = BigEndian(header);
    const std::uint32_t pageSize = BigEndian(header + 8);
    const bool pageSizeRead = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    const std::uint32_t salt1 = BigEndian(header + 16);
    const std::uint32_t salt2 = BigEndian(header + 20);
    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    const auto ownSalts = [&](const unsigned char* frame) {
        return BigEndian(frame + 8) == salt1 && BigEndian(frame + 12) == salt2;
    };
    const auto isCommit = [](const unsigned char* frame) { return BigEndian(frame + 4) != 0; };
    // The commits of this round of the log in the whole frames from `offset` on; -1 when the frames cannot be found.
    const auto commitsFrom = [&](std::size_t offset) {
        if (!pageSizeRead)
            return -1;
        int commits = 0;
        for (; offset + frameSize <= log.size(); offset += frameSize) {
            if (ownSalts(log.data() + offset) && isCommit(log.data() + offset))
                ++commits;
        }
        return commits;
    };
    // SQLite replays nothing of a log whose header it rejects.
    const auto damagedHeader = [&](std::string reason) {
        return Verdict{State::Damaged, 0, commitsFrom(kHeaderSize), 0, std::move(reason)};
    };
    if ((magic & ~std::uint32_t{1}) != kMagic || BigEndian(header + 4) != kVersion)
        return damagedHeader("its header is not a log's");
    if (!pageSizeRead)
        return damagedHeader("its header names no page size");
    const bool bigEndianWords = (magic & 1) != 0;
    const Checksum headerSum = Run({}, header, 24, bigEndianWords);
    if (headerSum != Checksum{BigEndian(header + 24), BigEndian(header + 28)})
        return damagedHeader("its header's checksum does not match");

    Verdict verdict{State::Intact, 0, 0, 0, {}};
    Checksum sum = headerSum;
    std::size_t offset = kHeaderSize;
    for (; offset + frameSize <= log.size(); offset += frameSize) {
        const unsigned char* frame = log.data() + offset;
        if (!ownSalts(frame))
            break; // a frame of an earlier round of the log, which a later round did not overwrite
        if (BigEndian(frame) == 0)
            break; // no page has the number 0: SQLite takes no such frame, whatever its checksum
        Checksum next = Run(sum, frame, 8, bigEndianWords);
        next = Run(next, frame + kFrameHeaderSize, pageSize, bigEndianWords);
        if (next != Checksum{BigEndian(frame + 16), BigEndian(frame + 20)})
            break;
        sum = next;
        if (isCommit(frame)) {
            ++verdict.commits;
            verdict.replayedSize = offset + frameSize;
        }
    }
    // Replay stops here. The frame it stops at may be the last one, torn by the end of the process, and frames that
    // end no commit are the rest of an unfinished one: only a later commit of this round of the log makes it damage.
    const std::size_t stop = offset;
    for (offset += frameSize; offset + frameSize <= log.size(); offset += frameSize) {
        const unsigned char* frame = log.data() + offset;
        if (ownSalts(frame) && isCommit(frame)) {
            verdict.state = State::Damaged;
            verdict.commitsLost = commitsFrom(stop);
            verdict.reason = "frame " + std::to_string((stop - kHeaderSize) / frameSize + 1) +
                             " is damaged and later commits follow it";
            break;
        }
    }
    return verdict;
}

} // namespace engine
