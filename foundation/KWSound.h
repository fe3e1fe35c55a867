#pragma once
// The sound settings asset "KWSoundSettings" and the audio sources that play its clips. The asset names the clips
// (each loaded from "sounds/<name>" together with the asset, so playing never loads anything) and whether a play
// refused by a channel limit is logged. Each clip keeps its own sources, one per copy of it sounding at once,
// under the persistent object "+KWSound"; music runs on numbered channels. No fading: every start and stop is
// immediate. Main thread only.
//
// Asset (JSON, read with the engine's JSON utility):
//     {"audioClips": ["bgm_main", "button_common", ...], "warnOnSkip": true}
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/storage/JsonUtility.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class KWSound {
public:
    static constexpr const char* kAssetName = "KWSoundSettings";
    static constexpr const char* kParentName = "+KWSound";
    static constexpr const char* kClipFolder = "sounds/";

    // One clip with its sources, in creation order: source i is the object clip name + "_" + i under "+KWSound",
    // made with volume 0 and never removed.
    class ClipInfo {
    public:
        ClipInfo(std::string name, std::shared_ptr<const engine::AudioClip> clip, int maxCnt, bool warnOnSkip = true);

        // Plays on the first source that is not playing, making a new one when all are busy, unless the clip has
        // a channel limit (maxCnt > 0): then the play is refused (logged when warnOnSkip) and false returned.
        bool Play(float volume, bool loop, float pitch);
        // Every playing source: volume 0, stopped.
        void Stop();
        // Whether any source has a volume above 0. This reads volume, not playback: a source keeps its volume
        // after its clip has ended by itself, so an effect reads as playing from its first play until it is
        // stopped; a stopped source has volume 0.
        bool IsPlaying() const;
        // On every source, playing or not.
        void SetVolume(float volume);
        void SetPitch(float pitch);
        // A limit above 0 makes sources until there are at least that many; sources beyond a lowered limit stay.
        void SetMaxChannel(int limit);
        // The source of that index, made (with every source before it) when missing; null for a negative index.
        engine::AudioSource* GetPlayer(int index);

        const std::string& name() const { return name_; }
        int sourceCount() const { return static_cast<int>(sources.size()); }

        std::shared_ptr<const engine::AudioClip> clip;
        std::vector<engine::Ref<engine::AudioSource>> sources;
        int maxCnt = 0;

    private:
        engine::AudioSource* AddSource();

        std::string name_;
        bool warnOnSkip_ = true;
    };

    // Members of the asset.
    std::vector<std::string> audioClips;
    bool warnOnSkip = true;
    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("audioClips", &KWSound::audioClips),
                               engine::JsonMember("warnOnSkip", &KWSound::warnOnSkip));
    }

    // The asset "KWSoundSettings" with its clips loaded; without it (logged), an empty settings object whose
    // clip list is absent. Loaded on first use; not initialised by this call.
    static KWSound& Instance();
    // Drops the instance and destroys "+KWSound" with every source; for tests.
    static void ResetInstance();
    // The object the sources sit under (null before initialisation).
    static engine::GameObject* SoundParent();

    // Builds clipDic from the loaded clips (the first of two clips with one name wins; the second is logged) and
    // makes "+KWSound" when missing. Without a clip list (no asset), does nothing.
    void Initialize();

    // Name-based calls do nothing, or answer false, for a name that is not in clipDic.
    void Play(std::string_view clipName, float volume, bool loop, float pitch);
    void Stop(std::string_view clipName);
    void StopAll();
    bool IsPlaying(std::string_view clipName);
    // Puts the clip on the channel, stops the channel's current clip (also when it is the same one, which so
    // starts again) and plays the new one at pitch 1. An unknown name leaves the channel's music playing; a
    // negative channel does nothing. The fade flag is accepted and ignored.
    void PlayBGM(std::string_view clipName, float volume, int channel, bool loop, bool useFade);
    // Stops the channel's clip; the clip stays on the channel. Nothing for a channel that never held a clip.
    void StopBGM(int channel, bool useFade, float fadeTime);
    void StopBGMAll(bool useFade);
    bool IsPlayingBGM(int channel);
    // Every source of every clip that is on no music channel, playing or not.
    void SetVolumeSFX(float volume);
    // The first source of every non-empty channel's clip.
    void SetVolumeBGM(float volume);
    void SetMaxChannelForClip(std::string_view clipName, int limit);
    void SetPitch(std::string_view clipName, float pitch, bool useFade);
    // Channel 0's first source volume; 0 while channel 0 has never held a clip. Setting writes the first source
    // of every non-empty channel.
    float VolumeOfBGM();
    void SetVolumeOfBGM(float volume);
    ClipInfo* FindClipInfoByName(std::string_view clipName);

    // Built by Initialize; ClipInfo addresses stay valid (map nodes do not move).
    std::map<std::string, ClipInfo, std::less<>> clipDic;
    // Music channels by number: the clip last started there, or null. Grows on demand.
    std::vector<ClipInfo*> clipsForBGM;

private:
    static std::unique_ptr<KWSound>& Slot();
    bool OnMusicChannel(const ClipInfo* info) const;

    // Whether the asset was found (its clip list is present), and the clips it named that loaded, in list order.
    bool hasClipList_ = false;
    std::vector<std::shared_ptr<const engine::AudioClip>> loadedClips_;
};
