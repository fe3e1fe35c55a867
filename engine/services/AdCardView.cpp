#include "engine/services/AdCardView.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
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

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace engine {

// What the tree can draw with: the frames and the texts' font, when the build's assets folder has them. Tests
// that run without them still get the whole tree (plain colours, texts kept but not drawn) and no error.
struct AdCardView::Art {
    std::shared_ptr<const SpriteCollection> atlas;
    bool fonts = false;
};

namespace {

using Art = AdCardView::Art;

constexpr Color kBackdrop{0.05f, 0.06f, 0.09f, 0.94f};
constexpr Color kInk{0.16f, 0.13f, 0.10f, 1.0f};
constexpr Color kLightInk{0.98f, 0.96f, 0.90f, 1.0f};
// Plain colours of the frames, for a tree whose atlas is missing.
constexpr Color kCardFill{0.98f, 0.95f, 0.87f, 1.0f};
constexpr Color kButtonFill{0.35f, 0.63f, 0.36f, 1.0f};
constexpr Color kSkipFill{0.62f, 0.60f, 0.56f, 1.0f};
constexpr Color kBannerFill{0.20f, 0.33f, 0.52f, 1.0f};
constexpr Color kPageFill{0.93f, 0.92f, 0.97f, 1.0f};

// The card panel and its parts, in design units.
constexpr float kCardWidth = 600.0f;
constexpr float kCardHeight = 860.0f;
constexpr float kButtonWidth = 260.0f;
constexpr float kButtonHeight = 96.0f;

bool AssetExists(const std::string& name) {
    const std::string root = StoragePaths::AssetsRoot();
    std::error_code error;
    return !root.empty() && std::filesystem::exists(std::filesystem::path(root) / name, error);
}

Art FindArt() {
    Art art;
    // Without the atlas (an assets folder of a test's own) the cards keep their plain colours; an info line says
    // so, as the cards still work.
    if (AssetExists(std::string(AdCardView::kAtlas) + ".json"))
        art.atlas = SpriteCollection::Get(AdCardView::kAtlas);
    else if (!StoragePaths::AssetsRoot().empty())
        Log::Info(std::string("AdNetwork: the assets folder has no ") + AdCardView::kAtlas +
                  "; the ad cards are drawn in plain colours");
    art.fonts = AssetExists(Font::kDefaultFont);
    return art;
}

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Stretched(const std::string& name, Transform* parent) {
    return MakeRect(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
}

// A place given in canvas units from the lower-left corner of the screen (the root's rectangle).
RectTransform* Placed(const std::string& name, Transform* parent, Rect area) {
    return MakeRect(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, area.center(), area.size());
}

Image* Paint(RectTransform* rect, const Art& art, const char* frame, Color fallback) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    if (art.atlas != nullptr && art.atlas->Find(frame) != nullptr) {
        image->SetSprite(art.atlas, frame);
        image->SetType(Image::Type::Sliced);
    } else {
        image->SetColor(fallback);
    }
    return image;
}

Text* Write(const std::string& name, Transform* parent, const Art& art, const std::string& text, int size, Color color,
            Vector2 position, Vector2 box) {
    RectTransform* rect = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // Texts never take pointers: a tap on a label belongs to what it is written on.
    label->SetRaycastTarget(false);
    if (!art.fonts)
        rect->gameObject()->SetActive(false);
    return label;
}

void OnClick(GameObject* object, std::function<void()> action) {
    auto* button = object->AddComponent<Button>();
    button->onClick += Delegate<>::Bind(button, "OnAdCardTap", [action = std::move(action)] {
        if (action)
            action();
    });
}

Rect ToCanvas(Rect pixels, float scale) {
    return {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
}

Vector2 SafeCentre(float scale) {
    const Rect safe = ToCanvas(Screen::safeArea(), scale);
    return safe.center();
}

} // namespace

AdCardView::AdCardView(Taps taps) : taps_(std::move(taps)) {}

AdCardView::~AdCardView() = default;

std::string AdCardView::CountdownText(bool earned, int secondsLeft) {
    if (earned)
        return "Reward earned";
    return "Reward in " + std::to_string(std::max(secondsLeft, 0)) + " s";
}

Rect AdCardView::StripPixels(AdSize size, AdPosition position) {
    const Rect safe = Screen::safeArea();
    if (size.width <= 0 || size.height <= 0)
        size = AdSize::AnchoredAdaptivePortrait(Screen::width());
    const float width = std::min(static_cast<float>(size.width), safe.width);
    const float height = std::min(static_cast<float>(size.height), safe.height);
    float x = safe.x + (safe.width - width) / 2.0f;
    float y = safe.y;
    switch (position) {
    case AdPosition::Top:
    case AdPosition::TopLeft:
    case AdPosition::TopRight:
        y = safe.yMax() - height;
        break;
    case AdPosition::Center:
        y = safe.y + (safe.height - height) / 2.0f;
        break;
    case AdPosition::Bottom:
    case AdPosition::BottomLeft:
    case AdPosition::BottomRight:
        break;
    }
    if (position == AdPosition::TopLeft || position == AdPosition::BottomLeft)
        x = safe.x;
    if (position == AdPosition::TopRight || position == AdPosition::BottomRight)
        x = safe.xMax() - width;
    return {x, y, width, height};
}

std::string AdCardView::Signature(const AdCardModel& model) {
    // Everything that shapes the tree; the countdown's seconds only change a text in place.
    std::string s = std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
    const Rect safe = Screen::safeArea();
    s += "|" + std::to_string(safe.y) + "," + std::to_string(safe.height) + "," + StoragePaths::AssetsRoot();
    for (const auto& banner : model.strips) {
        const Rect r = StripPixels(banner->Size(), banner->Position());
        s += "|strip " + std::to_string(reinterpret_cast<std::uintptr_t>(banner.get())) + " " + std::to_string(r.x) +
             "," + std::to_string(r.y);
    }
    if (model.fullScreen) {
        const auto& c = *model.fullScreen;
        s += "|card " + std::string(AdKindName(c.kind)) + " " + c.unitId + (c.playerCloses ? " taps" : "") +
             (c.rewarded ? " rewarded" : "") + (c.earned ? " earned" : "");
    }
    if (model.pageUnitId)
        s += "|page " + *model.pageUnitId;
    if (model.inspector) {
        s += "|inspector";
        for (const auto& line : *model.inspector)
            s += " " + line.unitId + ":" + line.lastReport;
    }
    return s;
}

bool AdCardView::IsUp() const {
    return root_.Get() != nullptr;
}

void AdCardView::Clear() {
    if (GameObject* root = root_.Get())
        Destroy(root);
    root_ = nullptr;
    countdown_ = nullptr;
    built_.clear();
}

void AdCardView::Sync(const AdCardModel& model) {
    const bool empty = model.strips.empty() && !model.fullScreen && !model.pageUnitId && !model.inspector;
    if (empty) {
        Clear();
        return;
    }
    const std::string signature = Signature(model);
    if (root_.Get() == nullptr || signature != built_) {
        Clear();
        Build(model);
        built_ = signature;
    }
    if (Text* countdown = countdown_.Get(); countdown != nullptr && model.fullScreen)
        countdown->SetText(CountdownText(model.fullScreen->earned, model.fullScreen->secondsLeft));
}

void AdCardView::Build(const AdCardModel& model) {
    GameObject* root = GameObject::Create(kRootName);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(std::numeric_limits<int>::max());
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(0.0f);
    DontDestroyOnLoad(root);
    root_ = root;
    const float scale = scaler->ComputeScaleFactor();
    const Art art = FindArt();
    // Later siblings draw on top and take the pointers first: strips, then the ad, its page, the inspector.
    for (const auto& banner : model.strips)
        BuildStrip(root, banner, art, scale);
    if (model.fullScreen)
        BuildFullScreen(root, *model.fullScreen, art, scale);
    if (model.pageUnitId)
        BuildPage(root, *model.pageUnitId, art, scale);
    if (model.inspector)
        BuildInspector(root, *model.inspector, art, scale);
}

void AdCardView::BuildStrip(GameObject* root, const std::shared_ptr<BannerView>& banner, const Art& art, float scale) {
    const Rect area = ToCanvas(StripPixels(banner->Size(), banner->Position()), scale);
    RectTransform* strip = Placed(kBannerName, root->transform(), area);
    Paint(strip, art, "svc_ad_banner", kBannerFill);
    std::weak_ptr<BannerView> weak = banner;
    OnClick(strip->gameObject(), [this, weak] {
        if (auto tapped = weak.lock(); tapped && taps_.banner)
            taps_.banner(tapped);
    });
    const float h = area.height;
    Write("Title", strip->transform(), art, "Advertisement", static_cast<int>(h * 0.32f), kLightInk, {0.0f, h * 0.17f},
          {area.width - 20.0f, h * 0.45f});
    Write("UnitId", strip->transform(), art, banner->UnitId(), static_cast<int>(h * 0.2f), kLightInk,
          {0.0f, -h * 0.22f}, {area.width - 20.0f, h * 0.3f});
}

void AdCardView::BuildFullScreen(GameObject* root, const AdCardModel::FullScreen& card, const Art& art, float scale) {
    RectTransform* backdrop = Stretched(kCardName, root->transform());
    backdrop->gameObject()->AddComponent<Image>()->SetColor(kBackdrop);
    const Vector2 centre = SafeCentre(scale);
    RectTransform* panel = Placed("Panel", backdrop->transform(),
                                  {centre - Vector2{kCardWidth, kCardHeight} / 2.0f, {kCardWidth, kCardHeight}});
    Paint(panel, art, "svc_ad_card", kCardFill);
    Transform* p = panel->transform();
    const Vector2 line{kCardWidth - 60.0f, 80.0f};
    Write("Title", p, art, "Advertisement", 44, kInk, {0.0f, 340.0f}, line);
    Write("Kind", p, art, std::string(AdKindName(card.kind)), 56, kInk, {0.0f, 200.0f}, line);
    Write("UnitId", p, art, card.unitId, 24, kInk, {0.0f, 100.0f}, {kCardWidth - 60.0f, 90.0f});
    if (card.rewarded) {
        Text* countdown =
            Write(kCountdownName, p, art, CountdownText(card.earned, card.secondsLeft), 38, kInk, {0.0f, -60.0f}, line);
        countdown_ = countdown;
    }
    if (!card.playerCloses)
        return;
    const bool skip = card.rewarded && !card.earned;
    RectTransform* button = MakeRect(skip ? kSkipName : kCloseName, p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -320.0f},
                                     {kButtonWidth, kButtonHeight});
    Paint(button, art, skip ? "svc_ad_skip" : "svc_ad_close", skip ? kSkipFill : kButtonFill);
    Write("Label", button->transform(), art, skip ? kSkipName : kCloseName, 38, kLightInk, {0.0f, 4.0f},
          {kButtonWidth, kButtonHeight});
    OnClick(button->gameObject(), [this] {
        if (taps_.close)
            taps_.close();
    });
}

void AdCardView::BuildPage(GameObject* root, const std::string& unitId, const Art& art, float scale) {
    RectTransform* page = Stretched(kPageName, root->transform());
    Paint(page, art, "svc_ad_page", kPageFill);
    OnClick(page->gameObject(), [this] {
        if (taps_.page)
            taps_.page();
    });
    const Vector2 centre = SafeCentre(scale);
    RectTransform* body =
        Placed("Body", page->transform(), {centre - Vector2{600.0f, 400.0f} / 2.0f, {600.0f, 400.0f}});
    const Vector2 line{600.0f, 80.0f};
    Write("Title", body->transform(), art, "Advertisement", 52, kInk, {0.0f, 120.0f}, line);
    Write("UnitId", body->transform(), art, unitId, 24, kInk, {0.0f, 20.0f}, {600.0f, 90.0f});
    Write("Hint", body->transform(), art, "Tap to go back", 32, kInk, {0.0f, -120.0f}, line);
}

void AdCardView::BuildInspector(GameObject* root, const std::vector<AdCardModel::InspectorLine>& lines, const Art& art,
                                float scale) {
    RectTransform* backdrop = Stretched(kInspectorName, root->transform());
    backdrop->gameObject()->AddComponent<Image>()->SetColor(kBackdrop);
    OnClick(backdrop->gameObject(), [this] {
        if (taps_.inspector)
            taps_.inspector();
    });
    const Vector2 centre = SafeCentre(scale);
    RectTransform* panel = Placed("Panel", backdrop->transform(),
                                  {centre - Vector2{kCardWidth, kCardHeight} / 2.0f, {kCardWidth, kCardHeight}});
    Paint(panel, art, "svc_ad_card", kCardFill);
    Transform* p = panel->transform();
    Write("Title", p, art, "Ad inspector", 44, kInk, {0.0f, 350.0f}, {kCardWidth - 60.0f, 80.0f});
    float y = 250.0f;
    for (const auto& line : lines) {
        const std::string name(AdKindName(line.kind));
        Write(name, p, art, name, 30, kInk, {0.0f, y}, {kCardWidth - 60.0f, 40.0f});
        Write(name + "UnitId", p, art, line.unitId, 20, kInk, {0.0f, y - 36.0f}, {kCardWidth - 60.0f, 30.0f});
        Write(name + "Report", p, art, line.lastReport, 24, kInk, {0.0f, y - 68.0f}, {kCardWidth - 60.0f, 34.0f});
        y -= 120.0f;
    }
    Write("Hint", p, art, "Tap to close", 28, kInk, {0.0f, -390.0f}, {kCardWidth - 60.0f, 44.0f});
}

} // namespace engine
