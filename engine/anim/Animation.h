#pragma once
// Plays named clips on its object, one at a time: Play() the default clip, Play(name) any clip it holds, each from
// its start. A clip that does not loop stops at its end (its last frame stays applied) and then the component's one
// end callback runs with the clip's name; a looping clip never ends. Each clip has a playing speed kept here, not
// on the shared clip.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/IAnimated.h"
#include "engine/core/Behaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation : public Behaviour, public IAnimated {
public:
    using EndCallback = std::function<void(const std::string& clipName)>;

    Animation();
    // A copy takes the clips, their speeds and the default clip; it does not play, and has no end callback.
    Animation(const Animation& other);
    ~Animation() override;
    Animation& operator=(const Animation&) = delete;

    // Adds (or replaces) a clip under its own name, or under `name` when given. Null clips are refused (logged).
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    // The default clip, which Play() plays; the first clip added until one is set. False (logged) for an unknown
    // name.
    bool SetDefaultClip(std::string_view name);
    // Null when there is none.
    std::shared_ptr<const AnimationClip> clip() const;
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
    // The clip names in the order added.
    std::vector<std::string> clipNames() const;
    int clipCount() const { return static_cast<int>(states_.size()); }
    // The clip's length in seconds; 0 for an unknown name.
    float ClipLength(std::string_view name) const;

    // Playing speed of a clip (1 by default, not below 0); unknown names are logged and ignored / read as 0.
    void SetClipSpeed(std::string_view name, float speed);
    float ClipSpeed(std::string_view name) const;
    // The speed of the default clip.
    void SetSpeed(float speed);

    // Plays from the start and applies its first frame now; false (logged) when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Stops without running the end callback; the current frame stays.
    void Stop();
    // Puts the playing clip (else the default one) back to its start and applies that frame.
    void Rewind();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // "" when nothing plays.
    std::string playingClipName() const;
    // Seconds into the playing clip, before wrapping.
    float time() const { return time_; }

    // The one end callback of this component; a new one replaces it, an empty one removes it.
    void SetEndCallback(EndCallback callback) { onEnd_ = std::move(callback); }

    void StepAnimation(float deltaTime) override;

protected:
    void OnDisable() override;

private:
    struct ClipState {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };
    int IndexOf(std::string_view name) const;
    void Apply(int index, float time);

    std::vector<ClipState> states_;
    int defaultClip_ = -1;
    int playing_ = -1;
    float time_ = 0.0f;
    EndCallback onEnd_;
};

} // namespace engine
