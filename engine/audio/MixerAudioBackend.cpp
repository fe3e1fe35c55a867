#include "engine/audio/MixerAudioBackend.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <dlfcn.h>
#include <string>

namespace engine {

namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(static_cast<double>(volume) * MIX_MAX_VOLUME));
}

// ALSA's library prints its own errors (a line for every device it probes) straight to stderr. Our one line says
// what matters, so its handler is replaced by a silent one before SDL probes the drivers. SDL loads the library
// itself; loading it here first gives both the same copy, which stays loaded for the run.
extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr)
        return; // no ALSA on this machine: nothing to silence
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(SilentAlsaError);
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    SilenceAlsa();
    // The sound servers first; ALSA's own devices only when none of them answers.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,alsa,jack,sndio,oss");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); audio is silent");
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No sound device (") + Mix_GetError() + "); audio is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [clip, loaded] : chunks_) {
        Mix_FreeChunk(loaded.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::ChannelOf(int id) const {
    const auto it = channels_.find(id);
    return it == channels_.end() ? -1 : it->second;
}

void MixerAudioBackend::Start(int id, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                              float /*pitch*/) {
    Stop(id);
    if (clip == nullptr) {
        return;
    }
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.clip.expired()) {
        // No source holds that clip any more, so no channel plays its chunk.
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
        it = chunks_.end();
    }
    if (it == chunks_.end()) {
        const auto& bytes = clip->wavBytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw == nullptr ? nullptr : Mix_LoadWAV_RW(rw, 1);
        if (chunk == nullptr) {
            Log::Error("Audio clip " + clip->name() + " could not be loaded by the mixer: " + Mix_GetError());
            return;
        }
        it = chunks_.emplace(clip.get(), Loaded{clip, chunk}).first;
    }
    const int channel = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
    if (channel < 0) {
        return; // every channel busy: this one is not heard
    }
    // A channel freed by a finished source may be handed out again; the old owner no longer holds it.
    for (auto c = channels_.begin(); c != channels_.end();) {
        c = c->second == channel ? channels_.erase(c) : std::next(c);
    }
    Mix_Volume(channel, MixerVolume(volume));
    channels_[id] = channel;
}

void MixerAudioBackend::Stop(int id) {
    const int channel = ChannelOf(id);
    if (channel < 0) {
        return;
    }
    Mix_Chunk* chunk = Mix_GetChunk(channel);
    Mix_HaltChannel(channel);
    channels_.erase(id);
    // A long sound (a tune) is converted again when next played rather than kept for the rest of the run.
    if (chunk == nullptr || chunk->alen < kKeptChunkBytes) {
        return;
    }
    for (const auto& [source, other] : channels_) {
        if (Mix_Playing(other) != 0 && Mix_GetChunk(other) == chunk) {
            return;
        }
    }
    for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
        if (it->second.chunk == chunk) {
            Mix_FreeChunk(chunk);
            chunks_.erase(it);
            return;
        }
    }
}

void MixerAudioBackend::Pause(int id) {
    if (const int channel = ChannelOf(id); channel >= 0) {
        Mix_Pause(channel);
    }
}

void MixerAudioBackend::Resume(int id) {
    if (const int channel = ChannelOf(id); channel >= 0) {
        Mix_Resume(channel);
    }
}

void MixerAudioBackend::SetVolume(int id, float volume) {
    if (const int channel = ChannelOf(id); channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

} // namespace engine
