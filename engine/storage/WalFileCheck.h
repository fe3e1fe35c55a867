#pragma once
// Reads a preference store's write-ahead log ("<file>-wal") before SQLite does. SQLite replays the frames of a log
// up to the first one whose checksum or salts do not match (or whose page number is 0) and silently drops the rest, so
// a log damaged in its header or in the middle would lose every commit after the damage without a word. This check
// tells such a log from the two harmless kinds: an empty or missing one, and one whose last frames were being written
// when the process ended (a torn tail that holds no later commit), and for a damaged one counts the commits before the
// damage, which SQLite still replays, and those from the damage on, which are lost: the commits of the same round
// (frames with the salts of the header, or of the first frame when the header is damaged), the damaged frame's own
// among them when it ended one.
//
// The log's layout: a 32-byte header (magic 0x377f0682 or 0x377f0683, whose low bit says whether the checksum reads
// its words big-endian; the version 3007000; the page size; the checkpoint sequence; two salts; a checksum of the
// first 24 bytes), then frames of a 24-byte header (page number, never 0; the database size in pages for the last
// frame of a commit, else 0; the two salts; a checksum that runs on from the previous frame over the first 8 bytes of
// this header and the page) and one page each. Header fields are big-endian.
#include <cstddef>
#include <string>

namespace engine {

class WalFileCheck {
public:
    enum class State {
        Missing, // no log file, or an empty one
        Intact,  // every commit in it can be replayed (a torn, uncommitted tail is allowed)
        Damaged, // a commit in it would be dropped
    };
    struct Verdict {
        State state = State::Missing;
        int commits = 0;              // the commits SQLite will replay, those before the damage
        int commitsLost = 0;          // Damaged: the commits from the damaged frame on; -1 when its header hides them
        std::size_t replayedSize = 0; // the length of the log up to the end of the last commit SQLite will replay
        std::string reason;           // why it is damaged
    };

    static Verdict Check(const std::string& walPath);
};

} // namespace engine
