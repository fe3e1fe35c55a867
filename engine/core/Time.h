#pragma once
// Frame time. deltaTime is the scaled duration of the last frame, at most maximumDeltaTime (1/3 s) before
// scaling; time is the sum of scaled deltas; unscaled values ignore the time scale; realtimeSinceStartup
// reads the real clock. During an application pause no frame runs, so no scene time passes, and the first
// delta after the pause is one target frame. While scene time is held (Application::SetSceneTimeHeld) frames run
// with a scaled delta of 0.
namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    // Double-precision variants used by waits.
    static double timeAsDouble();
    static double realtimeSinceStartupAsDouble();
    static float realtimeSinceStartup();
    static float timeScale();
    // Negative scales are treated as 0.
    static void SetTimeScale(float scale);
    static int frameCount();
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    // 30 by default. The window waits to keep it; headless frames step exactly 1 / rate without sleeping.
    static int targetFrameRate();
    // Values below 1 restore the default.
    static void SetTargetFrameRate(int fps);
};

} // namespace engine
