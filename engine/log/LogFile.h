#pragma once
// The run's log file in the data folder: every line of the engine log, whatever reaches stderr. A start moves the
// previous run's file to kPreviousName (dropping the one before it), so the folder holds the last two runs; a file
// that cannot be moved is kept, with one warning, and the run's lines go after it. Lines logged before the data
// folder is known are kept in memory by Capture and written first.
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class LogFile {
public:
    static constexpr const char* kName = "bramble-tide.log";
    static constexpr const char* kPreviousName = "bramble-tide.1.log";

    // Keeps every line from now on until Open writes them (or Close drops them).
    static void Capture();
    // Rotates the files in `folder` and writes there from now on. False, with one warning on the log, when the file
    // cannot be written: the game goes on without it. A write that fails later warns once and stops the file.
    static bool Open(const std::filesystem::path& folder);
    // The file in use, empty when none.
    static std::filesystem::path Path();
    // Syncs the file, so that every line written to it so far outlasts a crash of the machine too (each line reaches
    // the file as it is logged); nothing when no file is open.
    static void Sync();
    // Stops writing and capturing; for tests and the end of the run.
    static void Close();

private:
    struct State {
        // Lines may come from other threads; a failed write's warning comes back on the same one.
        std::recursive_mutex mutex;
        int token = 0;
        std::FILE* file = nullptr;
        std::filesystem::path path;
        bool capturing = false;
        std::vector<std::string> captured;
    };
    static State& GetState();
    static void Subscribe(State& state);
    static void Write(State& state, const std::string& line);
};

} // namespace engine
