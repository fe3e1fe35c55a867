#pragma once
// The two roots the game's files live under: the data folder (preferences, device id, logs; writable) and the
// built assets folder (resources; read). The data folder is $XDG_DATA_HOME/bramble-tide, or
// ~/.local/share/bramble-tide when XDG_DATA_HOME is unset or not absolute; the app's --data-dir option calls
// SetDataRoot. The assets root is set by the app (the build tree's assets/ folder).
#include <string>

namespace engine {

class StoragePaths {
public:
    static constexpr const char* kAppFolder = "bramble-tide";

    // The data folder in use: the override when one is set, else the default above ("" when neither
    // XDG_DATA_HOME nor HOME gives one).
    static std::string DataRoot();
    static void SetDataRoot(std::string path);
    // Creates the data folder (and its parents) when missing; false with an error logged when that fails.
    static bool EnsureDataRoot();

    static std::string AssetsRoot();
    static void SetAssetsRoot(std::string path);

    // The default data folder for the given environment values (nullptr when unset).
    static std::string DefaultDataRoot(const char* xdgDataHome, const char* home);

    // Forgets both overrides; for tests.
    static void Reset();

private:
    struct State {
        std::string dataRoot;
        std::string assetsRoot;
    };
    static State& GetState();
};

} // namespace engine
