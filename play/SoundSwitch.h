#pragma once
// The player's one sound switch, shared by the pause popup and the settings popup: music and effects go on and
// off together. Switched off, the music of channel 0 fades out; switched on, the current scene's music starts
// ("bgm_main" in "MainScene", "bgm_play" in "PlayScene") unless it already plays; other scenes stay silent until
// a scene that starts music is entered.
class SoundSwitch {
public:
    static constexpr float kFadeTime = 0.5f;

    static void Set(bool on);
};
