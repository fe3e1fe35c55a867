#pragma once
#include <optional>

#include "app/LevelSelectStart.h"
// The game's start: installs the services that the lower layers reach through interfaces, registers the scenes
// "Load" and "Play" and builds the first scene, whose start-up component then runs the chain.
class AppMain;

class GameScenes {
public:
    // Installs the record store, the wallet, the platform services, the pages' services and the director's
    // services (kept for the run).
    static void InstallServices(std::optional<LevelSelectStart> levelSelect = {});
    static void RegisterScenes();
    // InstallServices, RegisterScenes and the first scene; `configure` as for BuildFirstScene. With
    // `levelSelect` the game opens on that pack's level select instead of its title.
    static void Start(void (*configure)(AppMain&) = nullptr, std::optional<LevelSelectStart> levelSelect = {});
};
