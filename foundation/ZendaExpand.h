#pragma once
// Extension-style helpers on transforms, rect transforms, animations and components. Stateless; main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animation;
class Camera;
class RectTransform;
class Text;
} // namespace engine

class ZendaExpand {
public:
    // Local position zero, local scale one, local Euler angles zero.
    static void ResetLocal(engine::Transform* transform);
    // Local scale one, local position zero, local rotation the identity.
    static void IdentityLocal(engine::Transform* transform);
    // A copy of `tessel` under `parent` (its local values kept, then ResetLocal), renamed to `name` unless that is
    // empty. A missing template logs the exception record "tessel is null" and answers null.
    static engine::Transform* AddChildFromTessel(engine::Transform* parent, const engine::Transform* tessel,
                                                 std::string_view name);
    // Destroys the object of every direct child.
    static void DestroyChildren(engine::Transform* transform);

    // The direct children whose name contains `includeName`; nullopt for a missing transform.
    static std::optional<std::vector<engine::Transform*>> GetChildsByName(engine::Transform* transform,
                                                                          std::string_view includeName);
    // The direct children in child order.
    static std::vector<engine::Transform*> GetChildren(engine::Transform* transform);
    // Every T on the descendants (inactive ones only when asked), depth-first, without those on the object itself.
    template <class T>
    static std::vector<T*> GetComponentsInChildExceptSelf(engine::GameObject* obj, bool includeInactive) {
        std::vector<T*> found;
        if (obj == nullptr) {
            return found;
        }
        for (T* t : obj->GetComponentsInChildren<T>(includeInactive)) {
            if (t->gameObject() != obj) {
                found.push_back(t);
            }
        }
        return found;
    }
    template <class T>
    static std::vector<T*> GetComponentsInChildExceptSelf(engine::Transform* transform, bool includeInactive) {
        return GetComponentsInChildExceptSelf<T>(transform != nullptr ? transform->gameObject() : nullptr,
                                                 includeInactive);
    }

    // The playing speed of the animation's default clip.
    static void SetSpeed_(engine::Animation* animation, float newSpeed);
    static bool HasAnimation_(const engine::GameObject* obj);
    static bool HasRigidbody_(const engine::GameObject* obj);

    // Centres a pair of side-by-side rectangles on their parent 0.1 s from now (once their sizes are laid out):
    // IAdaptMiddle through the delayed calls. Nothing runs if the left one is gone by then.
    static void AdaptMiddle(engine::GameObject* left, engine::Text* right);
    static void AdaptMiddle(engine::RectTransform* left, engine::RectTransform* right);
    // With wL and wR the widths of the two: left at (-wL/2, 0), right at (wR/2, 0), and the left one's parent
    // moved to x = (wL - wR)/2, its y kept. The two meet at the parent's origin and the pair is centred.
    static void IAdaptMiddle(engine::RectTransform* left, engine::RectTransform* right);
    // The camera's screen point of `world`, as a position on the canvas measured from its centre.
    static engine::Vector2 WorldToZGUIPoint(engine::Vector3 world, const engine::Camera* camera,
                                            const engine::RectTransform* canvas);
    static engine::Vector2 ToVector2XY(engine::Vector3 v) { return {v.x, v.y}; }
    static engine::Vector2 ToVector2XZ(engine::Vector3 v) { return {v.x, v.z}; }
};
