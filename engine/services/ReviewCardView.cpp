#include "engine/services/ReviewCardView.h"

#include "engine/core/GameObject.h"
#include "engine/services/CardParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr Color kVeil{0.05f, 0.06f, 0.09f, 0.80f};
// The card's plain colour, for a build whose atlas is missing.
constexpr Color kCardFill{0.98f, 0.95f, 0.89f, 1.0f};

// The card and its button, in design units.
constexpr Vector2 kCardSize{560.0f, 400.0f};
constexpr Vector2 kButtonSize{240.0f, 92.0f};

} // namespace

ReviewCardView::ReviewCardView(std::function<void()> onClose) : onClose_(std::move(onClose)) {}

bool ReviewCardView::IsUp() const {
    return root_.Get() != nullptr;
}

void ReviewCardView::Show() {
    if (!IsUp())
        Build();
}

void ReviewCardView::Hide() {
    if (GameObject* root = root_.Get())
        Destroy(root);
    root_ = nullptr;
}

void ReviewCardView::Build() {
    const CardParts::Root root = CardParts::MakeRoot(kRootName);
    root_ = root.object;
    const CardParts parts(kAtlas, "StoreReview", "the review card is");

    // The veil covers the whole screen and, as a raycast target, swallows every tap that misses the button.
    RectTransform* veil = CardParts::Stretched(kCardName, root.object->transform());
    veil->gameObject()->AddComponent<Image>()->SetColor(kVeil);
    RectTransform* panel = CardParts::Placed("Panel", veil->transform(), CardParts::SafeCentre(root.scale), kCardSize);
    parts.Paint(panel, kCardFrame, kCardFill);
    Transform* p = panel->transform();
    parts.Write("Title", p, kTitle, 46, CardParts::kInk, {0.0f, 110.0f}, {kCardSize.x - 60.0f, 70.0f});
    parts.Write("Line", p, kLine, 26, CardParts::kInk, {0.0f, 20.0f}, {kCardSize.x - 60.0f, 80.0f});
    parts.AddButton(kCloseName, p, {0.0f, -110.0f}, kButtonSize, kCloseFrame, CardParts::kButtonFill,
                    "OnReviewCardClose", [this] {
                        if (onClose_)
                            onClose_();
                    });
}

} // namespace engine
