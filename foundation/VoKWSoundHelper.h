#pragma once
// The one way the game makes sound: effects by clip name and music on numbered channels, over the settings asset
// KWSound. It keeps the player's switches and volumes in the preference store ("Sound.enableSFX",
// "Sound.enableBGM" as 1 = on, any other value = off, default 1; "Sound.volumeMaster", "Sound.volumeSFX",
// "Sound.volumeBGM", default 1), written and saved on every change.
//
// The front starts on its first use (any call below), never at static initialisation, so the app must open the
// preference store before anything plays: it reads the five values, initialises KWSound, sets the effect and
// music volumes and the listener volume. Fades are accepted and ignored: every start and stop is immediate.
// Main thread only.
#include <string_view>

class VoKWSoundHelper {
public:
    static constexpr const char* kEnableSFXKey = "Sound.enableSFX";
    static constexpr const char* kEnableBGMKey = "Sound.enableBGM";
    static constexpr const char* kVolumeMasterKey = "Sound.volumeMaster";
    static constexpr const char* kVolumeSFXKey = "Sound.volumeSFX";
    static constexpr const char* kVolumeBGMKey = "Sound.volumeBGM";

    static bool EnableSFX();
    static void SetEnableSFX(bool value);
    // Switching music off stops every channel; switching it on starts nothing (the screens do).
    static bool EnableBGM();
    static void SetEnableBGM(bool value);
    // Volumes are 0..1; a setter clamps its value. Each setter does nothing when the value is unchanged.
    static float VolumeMaster();
    static void SetVolumeMaster(float value);
    static float VolumeSFX();
    static void SetVolumeSFX(float value);
    static float VolumeBGM();
    static void SetVolumeBGM(float value);

    // An effect at the effect volume, only while effects are on.
    static void Play(std::string_view clipName, bool loop = false, float pitch = 1.0f);
    // Music on a channel at the music volume, only while music is on.
    static void PlayBGM(std::string_view clipName, int channel = 0, bool loop = true, bool useFade = true);
    // Stop music whatever the switches say.
    static void StopBGM(int channel = 0, bool useFade = true, float fadeTime = 0.5f);
    static void StopBGMAll(bool useFade = true);
    static void Stop(std::string_view clipName);
    static void StopAll();
    // Whether a source of the clip has a volume above 0 (see KWSound::ClipInfo::IsPlaying).
    static bool IsPlaying(std::string_view clipName);
    static void SetMaxChannelForClip(std::string_view clipName, int maxChn);

    // Forgets the started front and the KWSound instance (with its sources); for tests.
    static void Reset();

private:
    struct State {
        bool started = false;
        bool enableSFX = true;
        bool enableBGM = true;
        float volumeMaster = 1.0f;
        float volumeSFX = 1.0f;
        float volumeBGM = 1.0f;
    };
    static State& Raw();
    // The state, after starting the front on first use.
    static State& Started();
};
