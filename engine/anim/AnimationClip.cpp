/*
 * Turns a playing time into a time within the clip and applies the tracks at that time, in the
 * order they were added.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Mathf.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {
    // Written as a negation so that NaN is caught as well.
    if (!(length_ >= 0.0f)) {
        Log::Error("AnimationClip \"" + name_ + "\": length must not be negative");
        length_ = 0.0f;
    }
}

AnimationClip::AnimationClip(std::string name, std::vector<AnimationTrack> tracks, WrapMode wrapMode)
    : name_(std::move(name)), length_(0.0f), wrapMode_(wrapMode), tracks_(std::move(tracks)) {
    for (const AnimationTrack& track : tracks_) {
        length_ = std::max(length_, track.length());
    }
}

// length_ is not recomputed, so a track running past it is cut off there.
AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
    tracks_.push_back(std::move(track));
    return *this;
}

float AnimationClip::LocalTime(float playTime) const {
    if (length_ <= 0.0f) {
        return 0.0f;
    }
    if (isLooping()) {
        // With length 2, a playing time of 2.5 gives 0.5 here; a clip that does not loop stays at
        // 2.
        return Mathf::Repeat(playTime, length_);
    }
    return Mathf::Clamp(playTime, 0.0f, length_);
}

void AnimationClip::SampleAnimation(GameObject& root, float playTime) const {
    const float t = LocalTime(playTime);
    for (const AnimationTrack& track : tracks_) {
        track.Apply(root, t);
    }
}

} // namespace engine
