/*
 * Builds the canvas, boxes, images, labels and buttons that placeholder cards are made of. The
 * constructor looks up the atlas and the font once, and Paint and Write use the outcome to choose
 * between the real look and its fallback. A card starts at MakeRoot, whose scale SafeCentre needs
 * to turn pixels into the canvas units Placed takes. Buttons are put together from a centred box,
 * its paint, a label and a tap handler.
 */
#include "engine/services/CardParts.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/StoragePaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <limits>
#include <system_error>

namespace engine {

namespace {

bool InAssets(const std::string& name) {
    const std::string root = StoragePaths::AssetsRoot();
    std::error_code error;
    // An empty root must be ruled out first, or the name would be looked up relative to the
    // working directory. The error_code overload makes a failed lookup count as absent instead of
    // throwing.
    return !root.empty() && std::filesystem::exists(std::filesystem::path(root) / name, error);
}

RectTransform* MakeBox(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    // The size delta is measured against the anchors: where they coincide it is the box's own
    // size, and where they span the parent, zero means exactly the parent's size.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

} // namespace

CardParts::CardParts(const char* atlas, const char* owner, const char* cards) {
    // When no assets folder is set, the atlas stays null without a log line, since neither branch
    // runs.
    if (InAssets(std::string(atlas) + ".json"))
        atlas_ = SpriteCollection::Get(atlas);
    else if (!StoragePaths::AssetsRoot().empty())
        Log::Info(std::string(owner) + ": the assets folder has no " + atlas + "; " + cards +
                  " drawn in plain colours");
    fonts_ = InAssets(Font::kDefaultFont);
}

CardParts::Root CardParts::MakeRoot(const char* name) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<Canvas>()->SetSortingOrder(std::numeric_limits<int>::max());
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(0.0f);
    DontDestroyOnLoad(root);
    // The scale is a number taken at creation, so a later change of screen size does not reach a
    // Root already handed out.
    return {root, scaler->ComputeScaleFactor()};
}

Vector2 CardParts::SafeCentre(float scale) {
    const Rect safe = Screen::safeArea();
    // At scale 2, a safe area at (0, 100) of 1000 by 1800 pixels becomes (0, 50) of 500 by 900
    // units, whose centre is (250, 500).
    return Rect{safe.x / scale, safe.y / scale, safe.width / scale, safe.height / scale}.center();
}

RectTransform* CardParts::Stretched(const std::string& name, Transform* parent) {
    return MakeBox(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
}

RectTransform* CardParts::Placed(const std::string& name, Transform* parent, Vector2 middle, Vector2 size) {
    return MakeBox(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, middle, size);
}

RectTransform* CardParts::Centred(const std::string& name, Transform* parent, Vector2 offset, Vector2 size) {
    return MakeBox(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
}

Image* CardParts::Paint(RectTransform* rect, const char* frame, Color fallback) const {
    auto* image = rect->gameObject()->AddComponent<Image>();
    // The frame is checked as well as the atlas, so one missing frame falls back alone. The
    // fallback colour is not applied to a sprite.
    if (atlas_ != nullptr && atlas_->Find(frame) != nullptr) {
        image->SetSprite(atlas_, frame);
        image->SetType(Image::Type::Sliced);
    } else {
        image->SetColor(fallback);
    }
    return image;
}

Text* CardParts::Write(const std::string& name, Transform* parent, const std::string& text, int size, Color color,
                       Vector2 offset, Vector2 box) const {
    RectTransform* rect = Centred(name, parent, offset, box);
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    // The label is still returned when switched off, so callers can go on using the pointer.
    if (!fonts_)
        rect->gameObject()->SetActive(false);
    return label;
}

RectTransform* CardParts::AddButton(const std::string& name, Transform* parent, Vector2 offset, Vector2 size,
                                    const char* frame, Color fallback, const char* handler,
                                    std::function<void()> action) const {
    RectTransform* button = Centred(name, parent, offset, size);
    Paint(button, frame, fallback);
    // The object's name doubles as the visible caption, so renaming a button changes what the
    // player reads.
    Write("Label", button->transform(), name, 38, kLightInk, {0.0f, 4.0f}, size);
    OnTap(button->gameObject(), handler, std::move(action));
    return button;
}

void CardParts::OnTap(GameObject* object, const char* handler, std::function<void()> action) {
    auto* button = object->AddComponent<Button>();
    button->onClick += Delegate<>::Bind(button, handler, [action = std::move(action)] {
        // An empty action leaves a button that takes taps and does nothing, where calling it would
        // throw.
        if (action)
            action();
    });
}

} // namespace engine
