/*
 * Stands between the game and KWSound, applying the player's switches and volumes to each request.
 * A single function-local State holds the five settings. Public calls other than Reset go through
 * Started, so the first of them loads the preferences and sets up KWSound before anything is
 * forwarded. A setter that sees a real change updates the state and saves the preference, and the
 * volume setters then push the new level on. Play and PlayBGM are gated by their switch, while
 * stops and queries are forwarded regardless.
 */
#include "foundation/VoKWSoundHelper.h"

#include "engine/audio/Audio.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/KWSound.h"

#include <algorithm>

namespace {

// Brings a volume into 0..1, so 1.4 becomes 1 and -0.2 becomes 0.
float Unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

} // namespace

VoKWSoundHelper::State& VoKWSoundHelper::Raw() {
    static State state;
    return state;
}

VoKWSoundHelper::State& VoKWSoundHelper::Started() {
    State& state = Raw();
    if (!state.started) {
        // Set before the work below, so a call that came back into this class during the start
        // would get the state instead of starting again.
        state.started = true;
        const engine::PreferenceStore& store = Store();
        state.enableSFX = store.GetInt(kEnableSFXKey, 1) == 1;
        state.enableBGM = store.GetInt(kEnableBGMKey, 1) == 1;
        // Stored volumes are clamped on reading too, because the store may hold a number outside
        // the range that no setter here wrote.
        state.volumeMaster = Unit(store.GetFloat(kVolumeMasterKey, 1.0f));
        state.volumeSFX = Unit(store.GetFloat(kVolumeSFXKey, 1.0f));
        state.volumeBGM = Unit(store.GetFloat(kVolumeBGMKey, 1.0f));
        KWSound& sound = KWSound::Instance();
        sound.Initialize();
        sound.SetVolumeSFX(state.volumeSFX);
        sound.SetVolumeBGM(state.volumeBGM);
        engine::Audio::SetListenerVolume(state.volumeMaster);
    }
    return state;
}

void VoKWSoundHelper::Reset() {
    // Assigning a fresh State clears `started`, so the next call reads the preferences again. The
    // stored values and the listener volume are left as they are.
    Raw() = State{};
    KWSound::ResetInstance();
}

bool VoKWSoundHelper::EnableSFX() {
    return Started().enableSFX;
}

void VoKWSoundHelper::SetEnableSFX(bool value) {
    State& state = Started();
    if (state.enableSFX == value) {
        return;
    }
    // Only later Play calls see the change; effects that are already sounding are not stopped
    // here.
    state.enableSFX = value;
    Store().SetInt(kEnableSFXKey, value ? 1 : 0);
    Store().Save();
}

bool VoKWSoundHelper::EnableBGM() {
    return Started().enableBGM;
}

void VoKWSoundHelper::SetEnableBGM(bool value) {
    State& state = Started();
    if (state.enableBGM == value) {
        return;
    }
    state.enableBGM = value;
    Store().SetInt(kEnableBGMKey, value ? 1 : 0);
    Store().Save();
    // PlayBGM tests the switch only when a track starts, so music already running has to be
    // stopped explicitly.
    if (!value) {
        KWSound::Instance().StopBGMAll(true);
    }
}

float VoKWSoundHelper::VolumeMaster() {
    return Started().volumeMaster;
}

void VoKWSoundHelper::SetVolumeMaster(float value) {
    State& state = Started();
    // Clamping comes before the comparison: passing 1.5 while the volume is already 1 counts as
    // unchanged and writes nothing.
    value = Unit(value);
    if (state.volumeMaster == value) {
        return;
    }
    state.volumeMaster = value;
    Store().SetFloat(kVolumeMasterKey, value);
    Store().Save();
    engine::Audio::SetListenerVolume(value);
}

float VoKWSoundHelper::VolumeSFX() {
    return Started().volumeSFX;
}

void VoKWSoundHelper::SetVolumeSFX(float value) {
    State& state = Started();
    value = Unit(value);
    if (state.volumeSFX == value) {
        return;
    }
    state.volumeSFX = value;
    Store().SetFloat(kVolumeSFXKey, value);
    Store().Save();
    KWSound::Instance().SetVolumeSFX(value);
}

float VoKWSoundHelper::VolumeBGM() {
    return Started().volumeBGM;
}

void VoKWSoundHelper::SetVolumeBGM(float value) {
    State& state = Started();
    value = Unit(value);
    if (state.volumeBGM == value) {
        return;
    }
    state.volumeBGM = value;
    Store().SetFloat(kVolumeBGMKey, value);
    Store().Save();
    KWSound::Instance().SetVolumeBGM(value);
}

void VoKWSoundHelper::Play(std::string_view clipName, bool loop, float pitch) {
    const State& state = Started();
    // A request made while effects are off is dropped, not remembered, so switching them on later
    // does not replay it.
    if (state.enableSFX) {
        KWSound::Instance().Play(clipName, state.volumeSFX, loop, pitch);
    }
}

void VoKWSoundHelper::PlayBGM(std::string_view clipName, int channel, bool loop, bool useFade) {
    const State& state = Started();
    if (state.enableBGM) {
        KWSound::Instance().PlayBGM(clipName, state.volumeBGM, channel, loop, useFade);
    }
}

void VoKWSoundHelper::StopBGM(int channel, bool useFade, float fadeTime) {
    // Called for its side effect alone: even a stop may be the first use, and KWSound must be
    // initialised before it is reached.
    Started();
    KWSound::Instance().StopBGM(channel, useFade, fadeTime);
}

void VoKWSoundHelper::StopBGMAll(bool useFade) {
    Started();
    KWSound::Instance().StopBGMAll(useFade);
}

void VoKWSoundHelper::Stop(std::string_view clipName) {
    Started();
    KWSound::Instance().Stop(clipName);
}

void VoKWSoundHelper::StopAll() {
    Started();
    KWSound::Instance().StopAll();
}

bool VoKWSoundHelper::IsPlaying(std::string_view clipName) {
    Started();
    return KWSound::Instance().IsPlaying(clipName);
}

void VoKWSoundHelper::SetMaxChannelForClip(std::string_view clipName, int maxChn) {
    Started();
    KWSound::Instance().SetMaxChannelForClip(clipName, maxChn);
}
