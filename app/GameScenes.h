#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/LevelSelectStart.h"
#include "engine/text/WallClock.h"
// The game's start, one path for the binary and its tests, in this order:
//   UseSources       where the date and the time of day come from and what seeds the generators made for one
//                    operation;
//   LoadGameData     the built assets: the shipped game data file, the settings assets the game cannot play
//                    without and the shipped art, fonts and sounds, checked;
//   OpenDataFolder   the data folder made when missing, the preference store opened in it, the device id kept;
//   Start            the services that the lower layers reach through interfaces, the scenes "Load" and "Play",
//                    the wallet's host and the store's saver, and the first scene, whose start-up component runs the
//                    chain.
// Nothing reads a preference before OpenDataFolder has succeeded, and Start refuses to run without it.
class AppMain;

class GameScenes {
public:
    // The game's sources of the date and the time of day, and of the seed of each generator made for one operation
    // (the order of a deal's faces, a prize box's draws, the order in which a won board's last tiles go). An empty
    // member is the player's: the system clock, and seeds taken from the clock.
    struct Sources {
        std::unique_ptr<engine::IWallClockSource> wallClock;
        std::function<std::uint64_t()> seeder;
    };
    // Installs `sources` for the run. The first step: nothing reads the date or makes a generator before it.
    static void UseSources(Sources sources);

    // Points the resources at `assetsRoot`, selects the data set and checks the game data file, then the required
    // settings assets (RequiredSettings), then the shipped art, fonts and sounds (ShippedAssets). False, with the
    // reason for the player in *message, when one of them is missing or damaged.
    static bool LoadGameData(const std::string& assetsRoot, std::string* message);

    // The data folder is `dataDir`, or when that is empty $XDG_DATA_HOME/bramble-tide, else
    // ~/.local/share/bramble-tide. It is created (mode 0700) when missing; then the preference store is opened
    // there and the device id is made once and read back on every later start, and the run's log file is started in
    // it (engine::LogFile: the last two runs are kept; one that cannot be written is warned about once and done
    // without). A damaged store file is moved aside with one warning and the game goes on afresh. False, with the
    // message for the player in *message and nothing changed on disk, when another copy of the game holds the folder or
    // the folder cannot be used (not creatable, not writable, a file in its place, a disk error): a player who cannot
    // save is told at once.
    static bool OpenDataFolder(const std::string& dataDir, std::string* message);

    // Installs the record store, the platform services, the pages' services and the director's services (kept
    // for the run).
    static void InstallServices(std::optional<LevelSelectStart> levelSelect = {});
    static void RegisterScenes();
    // InstallServices, RegisterScenes, the object kept for the run with the wallet's host and the store's saver,
    // and the first scene; `configure` as for
    // BuildFirstScene. With `levelSelect` the game opens on that pack's level select instead of its title. False
    // (logged, nothing built) when OpenDataFolder has not succeeded.
    static bool Start(void (*configure)(AppMain&) = nullptr, std::optional<LevelSelectStart> levelSelect = {});
};
