/*
 * Reads, writes, lists as present and deletes files below one root folder. The operations here
 * first turn the caller's path into a full one through Resolve, which refuses whatever leaves the
 * root or passes through a symbolic link, and they touch the disk only with its answer. Reads
 * share one loop that delivers pieces; whole-file writes go to a neighbouring temporary file that
 * is then renamed over the target. Failures come back as false or an empty optional.
 */
#include "engine/storage/ConfinedFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/storage/Utf8.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// write may accept fewer bytes than offered: of 10 bytes with 4 taken, the next round offers the
// remaining 6 from data + 4. A size of 0 succeeds without a call, so empty files can be written.
bool WriteFd(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are
            // offered again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Hands the bytes of the regular file `full` to `take` in pieces as they are read, so that a large file is never
// held whole; false when it cannot be opened or read, or is not a regular file (`take` may have had some pieces by
// then). It is opened without blocking, so that a named pipe or a device in its place is refused at once instead
// of waiting for a writer for ever; a regular file is then read as usual.
bool ReadPieces(const fs::path& full, const std::function<void(std::span<const std::uint8_t>)>& take) {
    const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    // The type is checked on the open descriptor, not on the path, so the answer concerns the very
    // file that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        // The piece points into buf, which the next read overwrites, so `take` must copy what it
        // wants to keep.
        take(std::span<const std::uint8_t>(buf, static_cast<std::size_t>(n)));
    }
    ::close(fd);
    return true;
}

// Gathers the pieces into one string; when a read fails midway, the part already gathered is
// thrown away.
std::optional<std::string> ReadFile(const fs::path& full) {
    std::string data;
    const bool read = ReadPieces(full, [&data](std::span<const std::uint8_t> piece) {
        data.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    });
    if (!read)
        return std::nullopt;
    return data;
}

} // namespace

ConfinedFiles::ConfinedFiles(fs::path root) {
    std::error_code ec;
    fs::path absolute = fs::absolute(root, ec);
    // Made absolute once, so a later change of the working directory does not move the root. If
    // that fails, the path is kept as given.
    root_ = (ec ? root : absolute).lexically_normal();
    // "/a/b/" normalises to "/a/b/"; drop the empty last element so prefix tests compare whole names.
    if (!root_.has_filename() && root_.has_parent_path() && root_ != root_.root_path())
        root_ = root_.parent_path();
}

// Works on the text of the path first, then looks for links on disk. With root "/data/save",
// "a/../b.txt" gives "/data/save/b.txt", while "a/../../x" normalises to "../x" and is refused.
// "." gives the root itself, which callers that write or delete must handle.
std::optional<fs::path> ConfinedFiles::Resolve(std::string_view relative) const {
    if (relative.empty()) {
        Log::Error("File path refused: empty path");
        return std::nullopt;
    }
    fs::path rel = fs::path(relative).lexically_normal();
    if (rel.is_absolute()) {
        // An absolute path is accepted when it lies under the root. Against "/data/save",
        // "/data/save/b.txt" becomes "b.txt", but "/data/saved/x" becomes "../saved/x" and is
        // refused, which a plain text prefix test would miss.
        const fs::path inside = rel.lexically_relative(root_);
        if (inside.empty() || *inside.begin() == "..") {
            Log::Error("File path refused: " + std::string(relative) + " lies outside " + root_.string());
            return std::nullopt;
        }
        rel = inside;
    }
    if (rel.empty() || *rel.begin() == "..") {
        Log::Error("File path refused: " + std::string(relative) + " climbs out of " + root_.string());
        return std::nullopt;
    }
    fs::path full = root_;
    fs::path walked = root_;
    for (const fs::path& part : rel) {
        // "a/" splits into "a" and an empty element; appending the latter would leave a trailing
        // slash on the result.
        if (part == "." || part.empty())
            continue;
        full /= part;
    }
    // Tests each element below the root in turn, since a link in a middle folder would lead out as
    // surely as one at the end. The root's own path is not tested.
    for (const fs::path& part : rel) {
        if (part == "." || part.empty())
            continue;
        walked /= part;
        struct stat st {};
        if (::lstat(walked.c_str(), &st) != 0)
            break; // the rest does not exist yet, so it holds no link
        if (S_ISLNK(st.st_mode)) {
            Log::Error("File path refused: " + std::string(relative) + " passes through a symbolic link");
            return std::nullopt;
        }
    }
    return full;
}

// Folders count too, as does the root when asked for as ".".
bool ConfinedFiles::Exists(std::string_view path) const {
    const auto full = Resolve(path);
    if (!full)
        return false;
    struct stat st {};
    return ::lstat(full->c_str(), &st) == 0;
}

bool ConfinedFiles::IsFile(std::string_view path) const {
    const auto full = Resolve(path);
    if (!full)
        return false;
    struct stat st {};
    return ::lstat(full->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> ConfinedFiles::ReadText(std::string_view path) const {
    const auto full = Resolve(path);
    if (!full)
        return std::nullopt;
    auto data = ReadFile(*full);
    if (!data)
        return std::nullopt;
    std::string_view view = *data;
    // Drops a leading UTF-8 byte order mark. substr takes what there is, so a text shorter than
    // three bytes is no error.
    if (view.substr(0, 3) == "\xEF\xBB\xBF")
        view.remove_prefix(3);
    return Utf8::Sanitize(view);
}

// Gives the bytes unchanged, byte order mark included. The string and the vector are both held
// during the copy.
std::optional<std::vector<std::uint8_t>> ConfinedFiles::ReadBytes(std::string_view path) const {
    const auto full = Resolve(path);
    if (!full)
        return std::nullopt;
    auto data = ReadFile(*full);
    if (!data)
        return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

// A refused path never calls `take`; a read error can return false after some pieces were handed
// over.
bool ConfinedFiles::ReadInPieces(std::string_view path,
                                 const std::function<void(std::span<const std::uint8_t>)>& take) const {
    const auto full = Resolve(path);
    return full && ReadPieces(*full, take);
}

// Until the rename the old file stays untouched, so a failed write does not leave it half
// replaced. The parent folder must exist already.
bool ConfinedFiles::WriteAll(std::string_view path, const char* data, std::size_t size) const {
    const auto full = Resolve(path);
    if (!full)
        return false;
    // For the root, the temporary name would be "/data/save.tmp", beside the root rather than in
    // it.
    if (full->lexically_normal() == root_) {
        Log::Error("File write refused: the root is a folder");
        return false;
    }
    fs::path temp = *full;
    temp += ".tmp";
    // Resolve tested the target but not the temporary name, so O_NOFOLLOW makes the open fail if a
    // link stands there. A leftover temporary file is emptied and reused.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write " + full->string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteFd(fd, data, size);
    // Closed even after a failed write, to release the descriptor; its result counts because some
    // file systems report a write error only here.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), full->c_str()) != 0) {
        Log::Error("Cannot write " + full->string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool ConfinedFiles::WriteText(std::string_view path, std::string_view text) const {
    return WriteAll(path, text.data(), text.size());
}

bool ConfinedFiles::WriteBytes(std::string_view path, const std::vector<std::uint8_t>& bytes) const {
    return WriteAll(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Writes straight into the file, creating it if missing, so a failure midway can leave part of the
// text at its end.
bool ConfinedFiles::AppendText(std::string_view path, std::string_view text) const {
    const auto full = Resolve(path);
    if (!full)
        return false;
    const int fd = ::open(full->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot append to " + full->string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteFd(fd, text.data(), text.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("Cannot append to " + full->string() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool ConfinedFiles::Delete(std::string_view path) const {
    const auto full = Resolve(path);
    if (!full)
        return false;
    struct stat st {};
    // A missing file or a folder answers false without a log entry.
    if (::lstat(full->c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (::unlink(full->c_str()) != 0) {
        Log::Error("Cannot delete " + full->string() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool ConfinedFiles::CreateFolder(std::string_view path) const {
    const auto full = Resolve(path);
    if (!full)
        return false;
    std::error_code ec;
    fs::create_directories(*full, ec);
    // Missing parents are created too, and a folder already there is a success. symlink_status
    // does not follow a link, so a link in the folder's place fails the test.
    if (ec || !fs::is_directory(fs::symlink_status(*full, ec))) {
        Log::Error("Cannot create the folder " + full->string());
        return false;
    }
    return true;
}

// Unlike Delete, this succeeds when nothing is there, and it removes a single file as well. After
// an error, part of the tree may already be gone.
bool ConfinedFiles::DeleteTree(std::string_view path) const {
    const auto full = Resolve(path);
    if (!full)
        return false;
    // Catches "." as well as paths such as "a/..", which normalise to it.
    if (full->lexically_normal() == root_) {
        Log::Error("Folder delete refused: the root itself");
        return false;
    }
    std::error_code ec;
    // remove_all removes links themselves and does not descend through them.
    fs::remove_all(*full, ec);
    if (ec) {
        Log::Error("Cannot delete the folder " + full->string() + ": " + ec.message());
        return false;
    }
    return true;
}

} // namespace engine
