#pragma once
// The 3D placement of a scene object and its place in the hierarchy. Every scene object has exactly one,
// always its first component. Rotations are quaternions; Euler angles read back in 0..360. A zero scale on an
// axis is legal: conversions into that space then give 0 on that axis instead of NaN.
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <string_view>

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.normalized(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the chain (exact without rotations, approximate with them).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    void Translate(Vector3 delta) { localPosition_ += delta; }

    // Hierarchy.
    Transform* parent() const;
    Transform* root() const;
    // Reparents (null: to the root of the object's scene). With worldPositionStays the world position,
    // rotation and scale are kept; otherwise the local values are. A parent inside the object's own subtree
    // is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    // Null when out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // Child by relative path of names ("a/b"); inactive children included; null when any step is missing.
    Transform* Find(std::string_view path) const;
    // Depth-first search of the descendants (each child tested before its own subtree), inactive included.
    Transform* FindInDescendants(std::string_view name) const;

private:
    friend class World;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

} // namespace engine
