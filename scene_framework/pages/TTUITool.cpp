/*
 * Creates, parents and orders the rectangles that pages live in. CreateSubCanvasForRoot makes a
 * layer for TTUIRoot, while AddChildToTarget attaches an existing object and uses ChangeChildLayer
 * to bring its whole subtree onto the target's layer. Null arguments are ignored without a report,
 * except that a null root still yields a new rectangle.
 */
#include "scene_framework/pages/TTUITool.h"

#include "engine/ui/RectTransform.h"

void TTUITool::SetFrontDisplay(engine::GameObject* obj) {
    if (obj != nullptr) {
        obj->transform()->SetAsLastSibling();
    }
}

engine::GameObject* TTUITool::CreateSubCanvasForRoot(engine::Transform* root, int /*order*/) {
    engine::GameObject* canvas = engine::GameObject::Create("canvas", root);
    if (root != nullptr) {
        canvas->SetLayer(root->gameObject()->layer());
    }
    auto* rect = canvas->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = canvas->AddComponent<engine::RectTransform>();
    }
    using Edge = engine::RectTransform::Edge;
    rect->SetInsetAndSizeFromParentEdge(Edge::Left, 0.0f, 0.0f);
    rect->SetInsetAndSizeFromParentEdge(Edge::Top, 0.0f, 0.0f);
    rect->SetInsetAndSizeFromParentEdge(Edge::Right, 0.0f, 0.0f);
    rect->SetInsetAndSizeFromParentEdge(Edge::Bottom, 0.0f, 0.0f);
    rect->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    // Anchors on opposite corners with a zero size delta tie the size to the parent: under a 1080
    // by 1920 parent the layer is 1080 by 1920.
    rect->SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(engine::Vector2(1.0f, 1.0f));
    rect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
    return canvas;
}

void TTUITool::AddChildToTarget(engine::Transform* target, engine::Transform* child) {
    if (target == nullptr || child == nullptr) {
        return;
    }
    child->SetParent(target, false);
    child->SetLocalScale(engine::Vector3::one());
    child->SetLocalPosition(engine::Vector3::zero());
    child->SetLocalRotation(engine::Quaternion::identity());
    ChangeChildLayer(child, target->gameObject()->layer());
}

void TTUITool::ChangeChildLayer(engine::Transform* t, int layer) {
    if (t == nullptr) {
        return;
    }
    // A matching layer skips just the write; the children are still visited, as theirs may differ.
    if (t->gameObject()->layer() != layer) {
        t->gameObject()->SetLayer(layer);
    }
    for (int i = 0; i < t->childCount(); ++i) {
        ChangeChildLayer(t->GetChild(i), layer);
    }
}
