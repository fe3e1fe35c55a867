#pragma once
// The scene's fog values as scripts set them. The 2D back ends keep them for the scene to read; they draw no fog.
#include "engine/core/Color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(Color color);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static float fogDensity();
    static void SetFogDensity(float density);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);

    // Fog off, grey, exponential squared, density 0.01, linear range 0..300; for tests.
    static void Reset();

private:
    struct State {
        bool fog = false;
        Color color{0.5f, 0.5f, 0.5f, 1.0f};
        FogMode mode = FogMode::ExponentialSquared;
        float density = 0.01f;
        float start = 0.0f;
        float end = 300.0f;
    };
    static State& GetState();
};

} // namespace engine
