/*
 * Compares the shipped files with the checksum list and words the outcome for the log and the
 * player. A problem with the list itself ends the check before any per-file result is looked at.
 */
#include "app/ShippedAssets.h"

#include <string_view>

#include "engine/log/Log.h"
#include "engine/storage/ResourceChecksum.h"

namespace {

// What a shipped file is to the player, by its folder.
std::string KindOf(std::string_view name) {
    // The prefixes are matched against the names as the checksum list writes them; a name under no
    // known folder is simply called a file.
    if (name.starts_with("atlases/"))
        return "art file";
    if (name.starts_with("fonts/"))
        return "font file";
    if (name.starts_with("sounds/"))
        return "sound file";
    return "file";
}

std::string Refusal(const std::string& what) {
    return what + " is missing or damaged, so the game cannot start. Rebuild the game (make run) to write it again.";
}

} // namespace

bool ShippedAssets::VerifyAtStartup(std::string* message) {
    const engine::ResourceChecksum::ListCheck check =
        engine::ResourceChecksum::CheckList(kChecksumList, BuiltListSha256());
    if (!check.listProblem.empty()) {
        const std::string what = std::string("The checksum list ") + kChecksumList;
        engine::Log::Error(what + " is not usable: " + check.listProblem);
        if (message)
            *message = Refusal(what);
        return false;
    }
    if (check.files.empty())
        return true;
    for (const engine::ResourceChecksum::ListedProblem& file : check.files)
        engine::Log::Error("The " + KindOf(file.name) + " " + file.name + " is not usable: " + file.problem);
    // The log has a line for each bad file, while the player's text names just the first one.
    if (message) {
        const std::string& first = check.files.front().name;
        *message = Refusal("The " + KindOf(first) + " " + first);
    }
    return false;
}
