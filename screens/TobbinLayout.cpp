#include "screens/TobbinLayout.h"

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "foundation/ZendaHelper.h"
#include "screens/VoTobbin.h"

namespace {

constexpr const char* kBaseAtlas = "atlases/tutorial";
// The outfit layers are placed in the closet's own units, where the mascot spans about 3.2 units; this scale fits
// them to the drawn body of 2 units.
constexpr float kOutfitScale = 0.62f;

engine::Sprite* AddLayer(engine::Transform* parent, const char* name, engine::Vector3 position,
                         engine::Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    auto* sprite = object->AddComponent<engine::Sprite>();
    sprite->SetPivot(pivot);
    return sprite;
}

} // namespace

engine::GameObject* BuildTobbin(engine::Transform* parent) {
    engine::GameObject* object = parent != nullptr ? parent->gameObject() : nullptr;
    if (object == nullptr || object->GetComponent<engine::Animator>() == nullptr) {
        object = engine::GameObject::Create("tobbin", parent);
        object->AddComponent<engine::Animator>();
    }
    engine::GameObject* bodyObject = engine::GameObject::Create("body", object->transform());
    auto* body = bodyObject->AddComponent<engine::Sprite>();
    if (const auto atlas = engine::SpriteCollection::Get(kBaseAtlas)) {
        body->SetSprite(atlas, "pemmo_base");
    }
    body->SetDimensions({200.0f, 200.0f});

    engine::GameObject* outfit = engine::GameObject::Create("outfit", object->transform());
    outfit->transform()->SetLocalScale({kOutfitScale, kOutfitScale, 1.0f});
    engine::Transform* layers = outfit->transform();
    // The layers wake empty (the view's own wake clears them), so the view comes after them.
    engine::Sprite* clothBody = AddLayer(layers, "clothBody", {0.0f, -0.42f, -0.05f});
    // The arms hang at the body's sides: their frames are drawn beside the layer's point.
    engine::Sprite* clothRightArm = AddLayer(layers, "clothRightArm", {0.0f, 0.05f, -0.05f}, {2.6f, 1.0f});
    engine::Sprite* clothLeftArm = AddLayer(layers, "clothLeftArm", {0.0f, 0.05f, -0.05f}, {-1.6f, 1.0f});
    engine::Sprite* accHead = AddLayer(layers, "accHead", {0.0f, 1.56f, -0.1f});
    engine::Sprite* accFace = AddLayer(layers, "accFace", {0.0f, 0.5f, -0.06f});
    engine::Sprite* accBody = AddLayer(layers, "accBody", {0.0f, -1.093f, -0.06f});
    engine::Sprite* accBodyParts = AddLayer(layers, "accBodyParts", {0.0f, -0.62f, -0.07f});

    auto* tobbin = object->AddComponent<VoTobbin>();
    tobbin->body = body;
    tobbin->clothBody = clothBody;
    tobbin->clothRightArm = clothRightArm;
    tobbin->clothLeftArm = clothLeftArm;
    tobbin->accHead = accHead;
    tobbin->accFace = accFace;
    tobbin->accBody = accBody;
    tobbin->accBodyParts = accBodyParts;
    tobbin->UndressAll();
    if (parent != nullptr) {
        ZendaHelper::SetLayer(object, parent->gameObject()->layer());
    }
    return object;
}
