#pragma once
// The design screen the game is laid out for: 720 x 1280 pixels, portrait. The start-up component (AppMain)
// exposes these as its own screenWidth and screenHeight once it exists; until then the foundation reads them here.
struct ScreenConstants {
    static constexpr int screenWidth = 720;
    static constexpr int screenHeight = 1280;
};
