#include "screens/TobbinLayout.h"

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "foundation/ZendaHelper.h"
#include "screens/VoTobbin.h"

#include <array>
#include <string>

namespace {

struct SlotPlace {
    const char* name;
    engine::Vector3 position;
    float size;
};
// In category order; nearer the camera (smaller z) is drawn over the body.
constexpr std::array<SlotPlace, VoTobbin::kCategoryCount> kSlots{{
    {"headAcc", {0.0f, 0.62f, -0.04f}, 110.0f},
    {"faceAcc", {0.12f, 0.18f, -0.05f}, 90.0f},
    {"bodyCloth", {0.0f, -0.35f, -0.02f}, 150.0f},
    {"bodyAcc", {0.0f, -0.1f, -0.03f}, 120.0f},
    {"setItem", {0.0f, 0.0f, -0.06f}, 200.0f},
}};

} // namespace

engine::GameObject* BuildTobbin(engine::Transform* parent) {
    const auto atlas = engine::SpriteCollection::Get(VoTobbin::kAtlas);
    engine::GameObject* object = parent != nullptr ? parent->gameObject() : nullptr;
    if (object == nullptr || object->GetComponent<engine::Animator>() == nullptr) {
        object = engine::GameObject::Create("tobbin", parent);
        object->AddComponent<engine::Animator>();
    }
    auto* tobbin = object->AddComponent<VoTobbin>();

    engine::GameObject* bodyObject = engine::GameObject::Create("body", object->transform());
    auto* body = bodyObject->AddComponent<engine::Sprite>();
    if (atlas != nullptr) {
        body->SetSprite(atlas, "pemmo_base");
    }
    body->SetDimensions({200.0f, 200.0f});
    tobbin->body = body;

    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        engine::GameObject* slotObject = engine::GameObject::Create(kSlots[i].name, object->transform());
        slotObject->transform()->SetLocalPosition(kSlots[i].position);
        auto* slot = slotObject->AddComponent<engine::Sprite>();
        slot->SetDimensions({kSlots[i].size, kSlots[i].size});
        slotObject->SetActive(false);
        tobbin->slots[i] = slot;
    }
    if (parent != nullptr) {
        ZendaHelper::SetLayer(object, parent->gameObject()->layer());
    }
    tobbin->TakeOffAll();
    return object;
}
