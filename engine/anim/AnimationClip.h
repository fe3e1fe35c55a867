#pragma once
// A named animation: a length, whether it loops, and the tracks it drives. Clips are plain data built in code and
// shared (std::shared_ptr<const AnimationClip>) by every animator and animation component that plays them; what a
// player adds of its own (end callbacks, speeds) lives on the player, never on the clip.
#include "engine/anim/AnimationTrack.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class AnimationClip {
public:
    enum class WrapMode { Once, Loop };

    // A negative length is made 0 (with an error in the log).
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);
    // The length is the last key of its tracks.
    AnimationClip(std::string name, std::vector<AnimationTrack> tracks, WrapMode wrapMode = WrapMode::Once);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrapMode_; }
    bool isLooping() const { return wrapMode_ == WrapMode::Loop; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // Tracks are added while the clip is being built, before it is shared.
    AnimationClip& AddTrack(AnimationTrack track);

    // The time within the clip for a playing time: wrapped for a looping clip, held at the end otherwise.
    float LocalTime(float playTime) const;
    // Applies every track at the clip time for `playTime` to `root`.
    void SampleAnimation(GameObject& root, float playTime) const;

private:
    std::string name_;
    float length_;
    WrapMode wrapMode_;
    std::vector<AnimationTrack> tracks_;
};

} // namespace engine
