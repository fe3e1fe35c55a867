#pragma once
// The themes of the packs by pack index, a scene singleton of "Play".
#include <vector>

#include "board_view/RiZadezadTheme.h"
#include "engine/core/Ref.h"
#include "foundation/SingletonVexBehaviour.h"

class ThemeManager : public SingletonVexBehaviour<ThemeManager> {
public:
    // Set in the scene, indexed by pack index.
    std::vector<engine::Ref<RiZadezadTheme>> themes;

    // Nothing to prepare: the themes are set in the scene. The director calls it when it starts.
    static void Initialize() {}
    // The theme at that pack index; null with an error for an index outside the themes set in the scene.
    RiZadezadTheme* GetTheme(int index) const;
};
