#pragma once
// The game's one stable device id: 32 lower-case hex digits (128 random bits), made once and kept in the data
// folder as the file "device_id". It is a secret of sorts (it keys the encrypted store), so it is never logged.
#include <string>

#include "engine/storage/ConfinedFiles.h"

namespace engine {

class DeviceId {
public:
    static constexpr const char* kFileName = "device_id";

    // The id kept in the folder; a missing or malformed file is replaced by a new id. When the new id cannot be
    // stored the id still serves this run (an error is logged, without the id).
    static std::string LoadOrCreate(const ConfinedFiles& dataFolder);
    // 32 hex digits from /dev/urandom (std::random_device when that cannot be read).
    static std::string Generate();
    static bool IsWellFormed(const std::string& id);
};

} // namespace engine
