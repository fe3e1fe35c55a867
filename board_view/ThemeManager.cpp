#include "board_view/ThemeManager.h"

#include <string>

#include "engine/log/Log.h"

RiZadezadTheme* ThemeManager::GetTheme(int index) const {
    if (index < 0 || index >= static_cast<int>(themes.size())) {
        engine::Log::Error("ThemeManager.GetTheme: no theme at pack index " + std::to_string(index) + " (" +
                           std::to_string(themes.size()) + " set)");
        return nullptr;
    }
    return themes[static_cast<std::size_t>(index)].Get();
}
