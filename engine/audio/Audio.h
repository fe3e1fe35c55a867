#pragma once
// The audio module: the back end in use, the listener volume, and the animation step that moves every playing
// source on in game time.
#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

class AudioSource;

class Audio {
public:
    // Headless: the null back end. Otherwise the mixer; when no sound device opens, the null back end, with
    // one log line saying so.
    static void Open(bool headless);
    // Stops every source, closes the back end and restores the null one and a listener volume of 1.
    static void Reset();

    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();

    // The global volume every source is scaled by, 0..1 (clamped).
    static float listenerVolume();
    static void SetListenerVolume(float volume);

    // Moves playing sources on by `deltaTime` seconds of game time; ends non-looping ones after their clip.
    // Runs in the frame loop's animation step.
    static void Update(float deltaTime);

private:
    friend class AudioSource;
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
};

} // namespace engine
