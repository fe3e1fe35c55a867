/*
 * Loads each required record strictly by its asset name and turns a failure into two texts: the
 * log gets the loader's exact problem, the player gets the file's name and the remedy.
 */
#include "app/RequiredSettings.h"

#include "board_view/ThemeManager.h"
#include "engine/log/Log.h"
#include "engine/storage/Resources.h"
#include "foundation/VoKWPool.h"

namespace {

template <engine::JsonRecord T> bool Check(const char* name, std::string* message) {
    std::string problem;
    if (engine::Resources::LoadRequiredSettings<T>(name, &problem))
        return true;
    const std::string file = std::string(name) + engine::Resources::kSettingsExtension;
    engine::Log::Error("The settings file " + file + " is not usable: " + problem);
    if (message)
        *message = "The settings file " + file +
                   " is missing or damaged, so the game cannot start. "
                   "Rebuild the game (make run) to write it again.";
    return false;
}

} // namespace

// The && stops at the first failure, so the themes are not read once the pool's settings have
// failed, and *message holds the text of that one failure.
bool RequiredSettings::VerifyAtStartup(std::string* message) {
    return Check<VoKWPool>(VoKWPool::kAssetName, message) && Check<ThemeSettings>(ThemeManager::kSettingsName, message);
}
