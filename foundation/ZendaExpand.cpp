/*
 * Null-tolerant helpers for transforms, components and simple layout. The child operations build
 * on GetChildren, which returns a separate list, and copying a template ends in ResetLocal.
 * AdaptMiddle is the one helper that defers its work: it resolves two rectangles, binds them into
 * a delegate and hands that to ZendaCoroutine, which later runs IAdaptMiddle. The rest finish
 * before returning.
 */
#include "foundation/ZendaExpand.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Rigidbody2D.h"
#include "engine/core/Delegate.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ZendaCoroutine.h"

void ZendaExpand::ResetLocal(engine::Transform* transform) {
    if (transform == nullptr) {
        return;
    }
    transform->SetLocalPosition(engine::Vector3::zero());
    transform->SetLocalScale(engine::Vector3::one());
    transform->SetLocalEulerAngles(engine::Vector3::zero());
}

// Ends in the same pose as ResetLocal, but sets the rotation as a quaternion instead of Euler
// angles.
void ZendaExpand::IdentityLocal(engine::Transform* transform) {
    if (transform == nullptr) {
        return;
    }
    transform->SetLocalScale(engine::Vector3::one());
    transform->SetLocalPosition(engine::Vector3::zero());
    transform->SetLocalRotation(engine::Quaternion::identity());
}

engine::Transform* ZendaExpand::AddChildFromTessel(engine::Transform* parent, const engine::Transform* tessel,
                                                   std::string_view name) {
    if (tessel == nullptr) {
        engine::Log::Exception("tessel is null");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(tessel->gameObject(), parent, false);
    if (copy == nullptr) {
        return nullptr;
    }
    engine::Transform* t = copy->transform();
    // The copy first keeps the template's local values; this overwrites its position, scale and
    // rotation, so an offset authored on the template does not survive.
    ResetLocal(t);
    if (!name.empty()) {
        copy->SetName(std::string(name));
    }
    return t;
}

void ZendaExpand::DestroyChildren(engine::Transform* transform) {
    // The loop walks a list taken beforehand, so it does not depend on how destruction affects the
    // parent's own child list. A null transform gives an empty list and nothing happens.
    for (engine::Transform* child : GetChildren(transform)) {
        engine::Destroy(child->gameObject());
    }
}

std::optional<std::vector<engine::Transform*>> ZendaExpand::GetChildsByName(engine::Transform* transform,
                                                                            std::string_view includeName) {
    if (transform == nullptr) {
        return std::nullopt;
    }
    std::vector<engine::Transform*> found;
    for (engine::Transform* child : GetChildren(transform)) {
        // This is a case-sensitive substring test, and an empty `includeName` matches every child.
        // No match gives an empty vector, which callers can tell from the nullopt of a null
        // transform.
        if (child->gameObject()->name().find(includeName) != std::string::npos) {
            found.push_back(child);
        }
    }
    return found;
}

std::vector<engine::Transform*> ZendaExpand::GetChildren(engine::Transform* transform) {
    std::vector<engine::Transform*> children;
    if (transform == nullptr) {
        return children;
    }
    for (int i = 0; i < transform->childCount(); ++i) {
        children.push_back(transform->GetChild(i));
    }
    return children;
}

void ZendaExpand::SetSpeed_(engine::Animation* animation, float newSpeed) {
    if (animation != nullptr) {
        animation->SetSpeed(newSpeed);
    }
}

bool ZendaExpand::HasAnimation_(const engine::GameObject* obj) {
    return obj != nullptr && obj->GetComponent<engine::Animation>() != nullptr;
}

bool ZendaExpand::HasRigidbody_(const engine::GameObject* obj) {
    return obj != nullptr && obj->GetComponent<engine::Rigidbody2D>() != nullptr;
}

void ZendaExpand::AdaptMiddle(engine::GameObject* left, engine::Text* right) {
    // A missing object, text or RectTransform is passed on as null, and the other overload then
    // returns without scheduling anything.
    AdaptMiddle(left != nullptr ? left->GetComponent<engine::RectTransform>() : nullptr,
                right != nullptr ? right->rectTransform() : nullptr);
}

void ZendaExpand::AdaptMiddle(engine::RectTransform* left, engine::RectTransform* right) {
    if (left == nullptr || right == nullptr) {
        return;
    }
    // The delegate tracks only its receiver, `left`, which is why the lambda can hold that as a
    // plain pointer. `right` may be destroyed separately during the delay, so it is held by a Ref
    // and checked when the call runs.
    engine::Ref<engine::RectTransform> rightRef(right);
    auto call = engine::Delegate<>::Bind(left, "IAdaptMiddle", [left, rightRef]() {
        if (engine::RectTransform* r = rightRef.Get()) {
            IAdaptMiddle(left, r);
        }
    });
    ZendaCoroutine::Instance()->MethodDelay(std::move(call), 0.1f);
}

void ZendaExpand::IAdaptMiddle(engine::RectTransform* left, engine::RectTransform* right) {
    if (left == nullptr || right == nullptr) {
        return;
    }
    // Widths are read here, when the delayed call runs, not when it was scheduled. With wL = 100
    // and wR = 60, left goes to x = -50, right to 30 and the parent to 20. Given centred pivots
    // and anchors, the pair spans -100..60 inside the parent, and the shift of 20 makes that
    // -80..80.
    const float wL = left->sizeDelta().x;
    const float wR = right->sizeDelta().x;
    left->SetAnchoredPosition({-wL / 2.0f, 0.0f});
    right->SetAnchoredPosition({wR / 2.0f, 0.0f});
    engine::Transform* parent = left->transform()->parent();
    // Without a parent RectTransform the two still meet at the origin, but the pair is not shifted
    // to its centre.
    if (auto* parentRect = parent != nullptr ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr) {
        parentRect->SetAnchoredPosition({(wL - wR) / 2.0f, parentRect->anchoredPosition().y});
    }
}

engine::Vector2 ZendaExpand::WorldToZGUIPoint(engine::Vector3 world, const engine::Camera* camera,
                                              const engine::RectTransform* canvas) {
    if (camera == nullptr || canvas == nullptr) {
        return {};
    }
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 size = canvas->sizeDelta();
    // Moves the origin to the screen's centre, turns pixels into a fraction of the screen and
    // scales by the canvas size. On a 1000 x 500 screen with a 2000 x 1000 canvas, the screen
    // point (750, 250) gives (500, 0).
    return {(s.x - w / 2.0f) / w * size.x, (s.y - h / 2.0f) / h * size.y};
}
