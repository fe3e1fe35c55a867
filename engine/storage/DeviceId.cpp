/*
 * Keeps one 32-digit hex id in a file of the data folder. LoadOrCreate reads the file and lets
 * IsWellFormed decide whether its text is kept; otherwise Generate turns 16 random bytes into a
 * new id, which is written back. No state is held between calls, so the stored file alone keeps
 * the id stable.
 */
#include "engine/storage/DeviceId.h"

#include <cstdint>
#include <fcntl.h>
#include <random>
#include <unistd.h>

#include "engine/log/Log.h"

namespace engine {

std::string DeviceId::Generate() {
    std::uint8_t bytes[16] = {};
    bool filled = false;
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        filled = ::read(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
        ::close(fd);
    }
    if (!filled) {
        std::random_device device;
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(device());
    }
    static const char* const kHex = "0123456789abcdef";
    std::string id;
    for (const std::uint8_t b : bytes) {
        // High half first: the byte 0x3A becomes "3a".
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0xF]);
    }
    return id;
}

bool DeviceId::IsWellFormed(const std::string& id) {
    if (id.size() != 32)
        return false;
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string DeviceId::LoadOrCreate(const ConfinedFiles& dataFolder) {
    if (const auto stored = dataFolder.ReadText(kFileName)) {
        std::string id = *stored;
        // The id is written below with a line feed, which must go before the check for exactly 32
        // characters.
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
            id.pop_back();
        if (IsWellFormed(id))
            return id;
        Log::Warning("The stored device id is malformed; a new one is made");
    }
    std::string id = Generate();
    if (!dataFolder.WriteText(kFileName, id + "\n"))
        Log::Error("Cannot store the device id; it will change with the next run");
    return id;
}

} // namespace engine
