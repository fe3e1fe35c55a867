/*
 * Keeps keys sorted by time and turns a time into a value for one property of an object. The
 * methods that add keys check that the key fits the property and pass it to Insert. Apply finds
 * the target object, then reads the value through ValueAt or FrameAt, which both rest on
 * KeyIndexAt. Alpha and the active flag travel in the x of the key's vector.
 */
#include "engine/anim/AnimationTrack.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

namespace {

const char* PropertyName(AnimationTrack::Property property) {
    switch (property) {
    case AnimationTrack::Property::LocalScale:
        return "scale";
    case AnimationTrack::Property::LocalPosition:
        return "position";
    case AnimationTrack::Property::Alpha:
        return "alpha";
    case AnimationTrack::Property::SpriteFrame:
        return "frame";
    case AnimationTrack::Property::Active:
        return "active";
    }
    return "?";
}

// The other properties hold their last key, as there is nothing halfway between two frame names or
// flags.
bool Interpolated(AnimationTrack::Property property) {
    return property == AnimationTrack::Property::LocalScale || property == AnimationTrack::Property::LocalPosition ||
           property == AnimationTrack::Property::Alpha;
}

void RefuseKey(AnimationTrack::Property property, const char* kind) {
    Log::Error(std::string("AnimationTrack: a ") + kind + " key does not fit a " + PropertyName(property) +
               " track; key ignored");
}

} // namespace

AnimationTrack::AnimationTrack(Property property, std::string path) : property_(property), path_(std::move(path)) {}

void AnimationTrack::Insert(Key key) {
    // upper_bound gives the place after keys of equal time, which keeps those in the order they
    // were added.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Key& k) { return t < k.time; });
    keys_.insert(at, std::move(key));
}

AnimationTrack& AnimationTrack::AddKey(float time, Vector3 value) {
    if (property_ != Property::LocalScale && property_ != Property::LocalPosition) {
        RefuseKey(property_, "vector");
        return *this;
    }
    Insert({time, value, {}});
    return *this;
}

// A scale track turns 1.5 into (1.5, 1.5, 1.5); a position track refuses a single number.
AnimationTrack& AnimationTrack::AddKey(float time, float value) {
    if (property_ == Property::LocalScale) {
        Insert({time, Vector3(value, value, value), {}});
    } else if (property_ == Property::Alpha) {
        Insert({time, Vector3(value, 0.0f, 0.0f), {}});
    } else {
        RefuseKey(property_, "number");
    }
    return *this;
}

AnimationTrack& AnimationTrack::AddFrameKey(float time, std::string frameName) {
    if (property_ != Property::SpriteFrame) {
        RefuseKey(property_, "frame");
        return *this;
    }
    Insert({time, Vector3::zero(), std::move(frameName)});
    return *this;
}

AnimationTrack& AnimationTrack::AddActiveKey(float time, bool active) {
    if (property_ != Property::Active) {
        RefuseKey(property_, "active");
        return *this;
    }
    Insert({time, Vector3(active ? 1.0f : 0.0f, 0.0f, 0.0f), {}});
    return *this;
}

// Steps back one from the first key later than the time: with keys at 0, 0.5 and 1, time 0.7 finds
// index 2 and returns 1. Without keys it still returns 0, so callers must check for an empty track
// first.
std::size_t AnimationTrack::KeyIndexAt(float time) const {
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    return after == keys_.begin() ? 0 : static_cast<std::size_t>(after - keys_.begin()) - 1;
}

Vector3 AnimationTrack::ValueAt(float time) const {
    if (keys_.empty()) {
        return Vector3::zero();
    }
    const std::size_t i = KeyIndexAt(time);
    // Also covers a time before the first key, where index 0 comes back although its key lies
    // ahead, and the last key, which has no successor to blend with.
    if (!Interpolated(property_) || time <= keys_[i].time || i + 1 >= keys_.size()) {
        return keys_[i].value;
    }
    const Key& a = keys_[i];
    const Key& b = keys_[i + 1];
    // b is strictly later than a, even when keys share a time, so the division is never by zero.
    // From 1 at 0.5 seconds to 2 at 1 second, time 0.75 gives 1.5.
    return Vector3::Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

std::string AnimationTrack::FrameAt(float time) const {
    return keys_.empty() ? std::string() : keys_[KeyIndexAt(time)].frame;
}

void AnimationTrack::Apply(GameObject& root, float time) const {
    // Otherwise ValueAt's zero would be written, shrinking the object to nothing or switching it
    // off.
    if (keys_.empty()) {
        return;
    }
    GameObject* target = &root;
    if (!path_.empty()) {
        Transform* child = root.transform()->Find(path_);
        if (child == nullptr) {
            // The flag is mutable because Apply is const; once set, other roots that lack the
            // child are skipped silently too.
            if (!missingLogged_) {
                missingLogged_ = true;
                Log::Warning("AnimationTrack: \"" + root.name() + "\" has no child \"" + path_ + "\"");
            }
            return;
        }
        target = child->gameObject();
    }
    switch (property_) {
    case Property::LocalScale:
        target->transform()->SetLocalScale(ValueAt(time));
        break;
    case Property::LocalPosition:
        target->transform()->SetLocalPosition(ValueAt(time));
        break;
    case Property::Alpha: {
        const float alpha = ValueAt(time).x;
        for (int i = 0; i < target->componentCount(); ++i) {
            if (auto* colored = dynamic_cast<IColorTarget*>(target->GetComponentAt(i))) {
                Color c = colored->GetColor();
                c.a = alpha;
                colored->SetColor(c);
            }
        }
        break;
    }
    case Property::SpriteFrame:
        if (auto* sprite = target->GetComponent<Sprite>()) {
            const std::string frame = FrameAt(time);
            // Sampling repeats at each step, so the sprite is set again just when its frame
            // changes.
            if (sprite->spriteName() != frame) {
                sprite->SetSprite(frame);
            }
        }
        break;
    case Property::Active: {
        const bool active = ValueAt(time).x > 0.5f;
        if (target->activeSelf() != active) {
            target->SetActive(active);
        }
        break;
    }
    }
}

} // namespace engine
