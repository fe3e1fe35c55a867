/*
 * Computes world placement by walking the parent chain at each call; only local values are stored,
 * so moving a parent needs no update of its children. Setters convert a world value into the
 * parent's space before storing it. The links live in the owning GameObject, so SetParent moves
 * the object through World and then refreshes the active flags. Reordering and reparenting report
 * to World, whose cached component order depends on them.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// An axis scaled to zero has lost its coordinate, so 0 stands for it: 6 / 2 gives 3, 6 / 0 gives
// 0.
float SafeDivide(float value, float by) {
    return std::fabs(by) > 1e-12f ? value / by : 0.0f;
}

Vector3 SafeDivide(Vector3 v, Vector3 by) {
    return {SafeDivide(v.x, by.x), SafeDivide(v.y, by.y), SafeDivide(v.z, by.z)};
}

} // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move; InverseTransformPoint undoes these in reverse. On an axis
    // with position 1, scale 2 and no rotation, local 3 becomes 1 + 2 * 3 = 7, and back (7 - 1) /
    // 2 = 3.
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    const Transform* up = parent();
    return up != nullptr ? up->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* up = parent();
    // The ancestors are undone first, from the outermost inwards, which brings the point into the
    // parent's space before this level is undone.
    Vector3 p = up != nullptr ? up->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    // The object's own rotation and scale play no part: localPosition_ is already in the parent's
    // space.
    return up != nullptr ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* up = parent();
    localPosition_ = up != nullptr ? up->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* up = parent();
    return up != nullptr ? (up->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* up = parent();
    localRotation_ = (up != nullptr ? Quaternion::Inverse(up->rotation()) * world : world).normalized();
}

Vector3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up != nullptr ? Vector3::Scale(up->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go != nullptr && go->parent_ != nullptr ? go->parent_->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent() != nullptr) {
        t = t->parent();
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so a transform counts as its own child; SetParent relies on that
    // to refuse an object as its own parent. A null ancestor gives false.
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (go == nullptr || !go->IsAlive()) {
        return;
    }
    if (newParent != nullptr && (!newParent->IsAlive() || newParent->gameObject() == nullptr)) {
        Log::Error("SetParent: the new parent of '" + go->name() + "' is destroyed");
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + go->name() + "' cannot become a child of its own subtree");
        return;
    }
    if (newParent == parent()) {
        return;
    }
    // Read before Detach: once the links change, these would be computed through the new parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    World& world = World::Get();
    std::unique_ptr<GameObject> owned = world.Detach(*go);
    if (!owned) {
        return;
    }
    if (newParent != nullptr) {
        GameObject* parentObject = newParent->gameObject();
        go->parent_ = parentObject;
        World::SetSceneRecursive(*go, parentObject->scene_);
        parentObject->children_.push_back(std::move(owned));
        world.Restructured();
    } else {
        Scene* scene = go->scene_ != nullptr ? go->scene_ : world.CreationScene();
        go->parent_ = nullptr;
        world.AttachRoot(*scene, std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Transform* up = parent();
        // A world scale of 2 under a parent of scale 4 gives a local scale of 0.5.
        localScale_ = up != nullptr ? SafeDivide(worldScale, up->lossyScale()) : worldScale;
    }
    // Comes last because it may run hooks, which then see the final parent and placement.
    world.RefreshActive(*go);
}

int Transform::childCount() const {
    GameObject* go = gameObject();
    return go != nullptr ? static_cast<int>(go->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* go = gameObject();
    if (go == nullptr || index < 0 || index >= static_cast<int>(go->children_.size())) {
        return nullptr;
    }
    return go->children_[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (go == nullptr) {
        return 0;
    }
    const auto& list = go->parent_ != nullptr ? go->parent_->children_ : go->scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == go) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (go == nullptr || go->scene_ == nullptr) {
        return;
    }
    auto& list = go->parent_ != nullptr ? go->parent_->children_ : go->scene_->roots_;
    int from = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is not below 0. SetAsLastSibling
    // passes the largest int and lands on the last slot.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) {
        return;
    }
    auto first = list.begin();
    // A rotation shifts the siblings in between by one and keeps their order: in A B C D, moving A
    // to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    World::Get().Restructured();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // "a/b" gives the part "a" and leaves "b"; "a/" finds the same child as "a". An empty path
        // returns this transform.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject()->children_) {
            if (child->name() == part) {
                // The first child of that name is taken and the search does not go back: a second
                // "a" is not tried when the first has no "b".
                next = child->transform();
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindInDescendants(std::string_view name) const {
    for (const auto& child : gameObject()->children_) {
        if (child->name() == name) {
            return child->transform();
        }
        if (Transform* found = child->transform()->FindInDescendants(name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
