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

// The two salts at `p`: a round of the log (from its start again after a fold) writes new ones in its header and
// in each of its frames.
struct Salts {
    std::uint32_t salt1 = 0;
    std::uint32_t salt2 = 0;
    bool operator==(const Salts&) const = default;
};

Salts SaltsAt(const unsigned char* p) {
    return {BigEndian(p), BigEndian(p + 4)};
}

// A 32-bit word as the log's checksum reads it.
std::uint32_t Word(const unsigned char* p, bool bigEndianWords) {
    return bigEndianWords ? BigEndian(p) : LittleEndian(p);
}

// The log's running checksum over `size` bytes (a multiple of 8), in pairs of 32-bit words.
Checksum Run(Checksum sum, const unsigned char* data, std::size_t size, bool bigEndianWords) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        sum.s1 += Word(data + i, bigEndianWords) + sum.s2;
        sum.s2 += Word(data + i + 4, bigEndianWords) + sum.s1;
    }
    return sum;
}

// Run undone: the checksum before `size` bytes, from the one after them.
Checksum Unrun(Checksum sum, const unsigned char* data, std::size_t size, bool bigEndianWords) {
    for (std::size_t i = size; i >= 8; i -= 8) {
        sum.s2 -= Word(data + i - 4, bigEndianWords) + sum.s1;
        sum.s1 -= Word(data + i - 8, bigEndianWords) + sum.s2;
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
    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    const auto isCommit = [](const unsigned char* frame) { return BigEndian(frame + 4) != 0; };
    // The commit frames of the round with `salts` among the whole frames from `offset` on.
    const auto commitsFrom = [&](std::size_t offset, Salts salts) {
        int commits = 0;
        for (; offset + frameSize <= log.size(); offset += frameSize) {
            const unsigned char* frame = log.data() + offset;
            if (SaltsAt(frame + 8) == salts && isCommit(frame))
                ++commits;
        }
        return commits;
    };
    // SQLite replays nothing of a log whose header it rejects: every commit of the round is lost. The round is told by
    // the first frame's salts, which a damaged header may no longer hold.
    const auto damagedHeader = [&](std::string reason) {
        int lost = -1; // where the frames are is unknown
        if (pageSizeRead)
            lost =
                kHeaderSize + frameSize <= log.size() ? commitsFrom(kHeaderSize, SaltsAt(header + kHeaderSize + 8)) : 0;
        return Verdict{State::Damaged, 0, lost, 0, std::move(reason)};
    };
    if ((magic & ~std::uint32_t{1}) != kMagic || BigEndian(header + 4) != kVersion)
        return damagedHeader("its header is not a log's");
    if (!pageSizeRead)
        return damagedHeader("its header names no page size");
    const bool bigEndianWords = (magic & 1) != 0;
    const Checksum headerSum = Run({}, header, 24, bigEndianWords);
    if (headerSum != Checksum{BigEndian(header + 24), BigEndian(header + 28)})
        return damagedHeader("its header's checksum does not match");

    // SQLite's replay: each frame must carry the header's salts, a page number and the checksum that runs on from the
    // frame before it; the last frame of each commit has the database's size in its commit field.
    const Salts salts = SaltsAt(header + 16);
    Verdict verdict{State::Intact, 0, 0, 0, {}};
    Checksum sum = headerSum;
    std::size_t offset = kHeaderSize;
    for (; offset + frameSize <= log.size(); offset += frameSize) {
        const unsigned char* frame = log.data() + offset;
        if (SaltsAt(frame + 8) != salts)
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
    bool laterCommit = false;
    for (offset += frameSize; offset + frameSize <= log.size() && !laterCommit; offset += frameSize)
        laterCommit = SaltsAt(log.data() + offset + 8) == salts && isCommit(log.data() + offset);
    if (!laterCommit)
        return verdict;
    // The frame replay stopped at is of this round (later frames of it follow) and is lost with them; it ended a
    // commit when its commit field as written was set, whatever its salts now read. The checksum it was written with,
    // run back over its page, gives its first two words as written, where the damage left the page and the checksum
    // alone: when the page number it gives is the one the frame holds, the commit field it gives is the one written
    // (hit or not); otherwise the damage is elsewhere, and the commit field holds what was written.
    const unsigned char* damaged = log.data() + stop;
    const Checksum afterFields =
        Unrun({BigEndian(damaged + 16), BigEndian(damaged + 20)}, damaged + kFrameHeaderSize, pageSize, bigEndianWords);
    const std::uint32_t writtenPage = afterFields.s1 - sum.s1 - sum.s2;
    const std::uint32_t writtenField = afterFields.s2 - sum.s2 - afterFields.s1;
    const bool endedACommit = writtenPage == Word(damaged, bigEndianWords) ? writtenField != 0 : isCommit(damaged);
    verdict.state = State::Damaged;
    verdict.commitsLost = (endedACommit ? 1 : 0) + commitsFrom(stop + frameSize, salts);
    verdict.reason =
        "frame " + std::to_string((stop - kHeaderSize) / frameSize + 1) + " is damaged and later commits follow it";
    return verdict;
}

} // namespace engine
