#pragma once
// One animated property over time: keys at times (seconds from the start of the clip) applied to an object or to a
// child of it found by relative path ("Top/Background"). Scale, position and alpha move linearly between keys; a
// sprite frame and the active flag hold the value of the last key reached. Before the first key the first key's
// value holds, after the last key the last one's.
#include "engine/core/Vector3.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

class AnimationTrack {
public:
    enum class Property {
        // Local scale of the transform.
        LocalScale,
        // Local position of the transform.
        LocalPosition,
        // Alpha of every colour target on the object (sprites, texts), their colour otherwise kept.
        Alpha,
        // The frame name shown by the object's sprite.
        SpriteFrame,
        // The object's own active flag.
        Active,
    };

    struct Key {
        float time = 0.0f;
        // LocalScale and LocalPosition use all three; Alpha uses x; Active is x > 0.5.
        Vector3 value;
        // SpriteFrame.
        std::string frame;
    };

    AnimationTrack(Property property, std::string path = {});

    static AnimationTrack Scale(std::string path = {}) { return AnimationTrack(Property::LocalScale, std::move(path)); }
    static AnimationTrack Position(std::string path = {}) {
        return AnimationTrack(Property::LocalPosition, std::move(path));
    }
    static AnimationTrack Alpha(std::string path = {}) { return AnimationTrack(Property::Alpha, std::move(path)); }
    static AnimationTrack Frames(std::string path = {}) {
        return AnimationTrack(Property::SpriteFrame, std::move(path));
    }
    static AnimationTrack Active(std::string path = {}) { return AnimationTrack(Property::Active, std::move(path)); }

    // Keys may be added in any order; they are kept sorted by time (equal times keep their order). A key of the
    // wrong kind for the property is refused with an error in the log.
    // Scale and position tracks.
    AnimationTrack& AddKey(float time, Vector3 value);
    // Alpha tracks; on a scale track a uniform scale (value, value, value).
    AnimationTrack& AddKey(float time, float value);
    AnimationTrack& AddFrameKey(float time, std::string frameName);
    AnimationTrack& AddActiveKey(float time, bool active);

    Property property() const { return property_; }
    const std::string& path() const { return path_; }
    const std::vector<Key>& keys() const { return keys_; }
    // The time of the last key; 0 without keys.
    float length() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // The value at `time`: linear between keys for scale, position and alpha, the last key reached for frames and
    // the active flag. Zero / empty without keys.
    Vector3 ValueAt(float time) const;
    std::string FrameAt(float time) const;

    // Sets the property on `root` (or on its child at `path`) to its value at `time`. Nothing without keys; a
    // missing child is skipped (logged once per track).
    void Apply(GameObject& root, float time) const;

private:
    void Insert(Key key);
    // Index of the last key at or before `time`; 0 when time is before the first.
    std::size_t KeyIndexAt(float time) const;

    Property property_;
    std::string path_;
    std::vector<Key> keys_;
    mutable bool missingLogged_ = false;
};

} // namespace engine
