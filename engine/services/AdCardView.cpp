/*
 * Draws the placeholder ad cards and keeps them matched to a model that the caller hands over
 * again and again. Sync boils the model and the screen down to a signature string; while that
 * string and the root object stay the same it leaves the tree alone and only refreshes the
 * countdown text. A change in either destroys the whole tree and builds it anew, one builder for
 * each part of the model that is present. Placement is worked out in screen pixels for the strips
 * and in design units for the cards, with the root's scale between the two. Taps leave through
 * closures that check their callback before calling it.
 */
#include "engine/services/AdCardView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/services/CardParts.h"
#include "engine/storage/StoragePaths.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Slightly transparent, so the game stays faintly visible behind the ad and the inspector; the
// banner's page has an opaque fill.
constexpr Color kBackdrop{0.05f, 0.06f, 0.09f, 0.94f};
// Plain colours of the frames, for a tree whose atlas is missing.
constexpr Color kCardFill{0.98f, 0.95f, 0.87f, 1.0f};
constexpr Color kSkipFill{0.62f, 0.60f, 0.56f, 1.0f};
constexpr Color kBannerFill{0.20f, 0.33f, 0.52f, 1.0f};
constexpr Color kPageFill{0.93f, 0.92f, 0.97f, 1.0f};

// The card panel and its parts, in design units.
constexpr Vector2 kCardSize{600.0f, 860.0f};
constexpr Vector2 kButtonSize{260.0f, 96.0f};

constexpr const char* kTapHandler = "OnAdCardTap";

// Divides by the root's scale, the number of pixels in one design unit: at scale 1.5 a strip of
// 1080 x 150 pixels becomes 720 x 100 units.
Rect ToCanvas(Rect pixels, float scale) {
    return {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
}

} // namespace

AdCardView::AdCardView(Taps taps) : taps_(std::move(taps)) {}

AdCardView::~AdCardView() = default;

// Once earned, the seconds no longer matter. Before that they are held at 0, so a countdown that
// has run past its end reads "0 s" and not a negative number.
std::string AdCardView::CountdownText(bool earned, int secondsLeft) {
    if (earned)
        return "Reward earned";
    return "Reward in " + std::to_string(std::max(secondsLeft, 0)) + " s";
}

Rect AdCardView::StripPixels(AdSize size, AdPosition position) {
    const Rect safe = Screen::safeArea();
    // One side at 0 or below replaces the whole size: 320 x 0 gives the full adaptive strip, not
    // one 320 wide. The clamps below then trim it to the safe area.
    if (size.width <= 0 || size.height <= 0)
        size = AdSize::AnchoredAdaptivePortrait(Screen::width());
    const float width = std::min(static_cast<float>(size.width), safe.width);
    const float height = std::min(static_cast<float>(size.height), safe.height);
    float x = safe.x + (safe.width - width) / 2.0f;
    float y = safe.y;
    // Y grows upwards, so the starting y is already the bottom edge and the bottom cases have
    // nothing to do. In a safe area at y 40, 1200 high, a strip 50 high sits at 40 for Bottom,
    // 1190 for Top and 615 for Center.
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
    // Only the corner positions move x; the others keep the centred value from above.
    if (position == AdPosition::TopLeft || position == AdPosition::BottomLeft)
        x = safe.x;
    if (position == AdPosition::TopRight || position == AdPosition::BottomRight)
        x = safe.xMax() - width;
    return {x, y, width, height};
}

std::string AdCardView::Signature(const AdCardModel& model) {
    // Everything that shapes the tree; the countdown's seconds only change a text in place. Numbers go in as their
    // bytes: the signature is only compared, and it is made every frame.
    std::string s;
    // Fits plain values such as ints, floats and pointers only; a std::string passed here would
    // add its object bytes instead of its text. Zero bytes do no harm, since append is given the
    // length.
    const auto add = [&s](const auto& value) { s.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
    add(Screen::width());
    add(Screen::height());
    const Rect safe = Screen::safeArea();
    add(safe.y);
    add(safe.height);
    s += StoragePaths::AssetsRoot();
    for (const auto& banner : model.strips) {
        const Rect r = StripPixels(banner->Size(), banner->Position());
        s += "|strip ";
        // The address tells two banners apart that share a place, because a strip's unit id and
        // tap closure belong to one particular banner.
        add(banner.get());
        add(r.x);
        add(r.y);
    }
    if (model.fullScreen) {
        const auto& c = *model.fullScreen;
        // The earned flag is part of the signature, so earning rebuilds the card and swaps "Skip"
        // for "Close". The seconds are left out, or the tree would be rebuilt at each tick.
        s += "|card " + std::string(AdKindName(c.kind)) + " " + c.unitId + (c.playerCloses ? " taps" : "") +
             (c.rewarded ? " rewarded" : "") + (c.earned ? " earned" : "");
    }
    if (model.pageUnitId)
        s += "|page " + *model.pageUnitId;
    // The reports are included, so one that arrives while the inspector is open shows up at the
    // next Sync.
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

// Also resets the fields when the root is already gone, so no countdown or signature of an old
// tree is carried into the next one.
void AdCardView::Clear() {
    if (GameObject* root = root_.Get())
        Destroy(root);
    root_ = nullptr;
    countdown_ = nullptr;
    built_.clear();
}

// The root is tested as well as the signature: after an engine reset the model may be unchanged
// while the objects no longer exist. The new signature is stored after Build, because Clear
// empties it.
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
    // Needs both the text and a full-screen entry; the text exists only on rewarded cards, so
    // other ads pass by here.
    if (Text* countdown = countdown_.Get(); countdown != nullptr && model.fullScreen)
        countdown->SetText(CountdownText(model.fullScreen->earned, model.fullScreen->secondsLeft));
}

void AdCardView::Build(const AdCardModel& model) {
    const CardParts::Root root = CardParts::MakeRoot(kRootName);
    root_ = root.object;
    // Lives only for this build. The builders borrow it by reference, and no tap closure may
    // capture it.
    const CardParts parts(kAtlas, "AdNetwork", "the ad cards are");
    // Later siblings draw on top and take the pointers first: strips, then the ad, its page, the inspector.
    for (const auto& banner : model.strips)
        BuildStrip(root.object, banner, parts, root.scale);
    if (model.fullScreen)
        BuildFullScreen(root.object, *model.fullScreen, parts, root.scale);
    if (model.pageUnitId)
        BuildPage(root.object, *model.pageUnitId, parts, root.scale);
    if (model.inspector)
        BuildInspector(root.object, *model.inspector, parts, root.scale);
}

void AdCardView::BuildStrip(GameObject* root, const std::shared_ptr<BannerView>& banner, const CardParts& parts,
                            float scale) {
    const Rect area = ToCanvas(StripPixels(banner->Size(), banner->Position()), scale);
    RectTransform* strip = CardParts::Placed(kBannerName, root->transform(), area.center(), area.size());
    parts.Paint(strip, "svc_ad_banner", kBannerFill);
    // The closure holds the banner weakly, so a strip on the screen does not keep its ad alive,
    // and a tap after the ad is gone does nothing. It holds the view as a bare pointer, so the
    // view must exist as long as its strips can be tapped.
    std::weak_ptr<BannerView> weak = banner;
    CardParts::OnTap(strip->gameObject(), kTapHandler, [this, weak] {
        if (auto tapped = weak.lock(); tapped && taps_.banner)
            taps_.banner(tapped);
    });
    // Text scales with the strip: at 100 units high the title has size 32 and the unit id size 20,
    // in boxes 45 and 30 high that do not overlap.
    const float h = area.height;
    parts.Write("Title", strip->transform(), "Advertisement", static_cast<int>(h * 0.32f), CardParts::kLightInk,
                {0.0f, h * 0.17f}, {area.width - 20.0f, h * 0.45f});
    parts.Write("UnitId", strip->transform(), banner->UnitId(), static_cast<int>(h * 0.2f), CardParts::kLightInk,
                {0.0f, -h * 0.22f}, {area.width - 20.0f, h * 0.3f});
}

void AdCardView::BuildFullScreen(GameObject* root, const AdCardModel::FullScreen& card, const CardParts& parts,
                                 float scale) {
    // The backdrop gets no tap closure, unlike the page and the inspector: an ad is closed by its
    // button alone.
    RectTransform* backdrop = CardParts::Stretched(kCardName, root->transform());
    backdrop->gameObject()->AddComponent<Image>()->SetColor(kBackdrop);
    RectTransform* panel = CardParts::Placed("Panel", backdrop->transform(), CardParts::SafeCentre(scale), kCardSize);
    parts.Paint(panel, "svc_ad_card", kCardFill);
    Transform* p = panel->transform();
    const Vector2 line{kCardSize.x - 60.0f, 80.0f};
    parts.Write("Title", p, "Advertisement", 44, CardParts::kInk, {0.0f, 340.0f}, line);
    parts.Write("Kind", p, std::string(AdKindName(card.kind)), 56, CardParts::kInk, {0.0f, 200.0f}, line);
    parts.Write("UnitId", p, card.unitId, 24, CardParts::kInk, {0.0f, 100.0f}, {kCardSize.x - 60.0f, 90.0f});
    if (card.rewarded)
        countdown_ = parts.Write(kCountdownName, p, CountdownText(card.earned, card.secondsLeft), 38, CardParts::kInk,
                                 {0.0f, -60.0f}, line);
    // A card the player may not close ends here without a button.
    if (!card.playerCloses)
        return;
    // Both buttons run the same close callback; only name, sprite and colour differ. Whether the
    // reward was earned is for the receiver to know.
    const bool skip = card.rewarded && !card.earned;
    parts.AddButton(skip ? kSkipName : kCloseName, p, {0.0f, -320.0f}, kButtonSize,
                    skip ? "svc_ad_skip" : "svc_ad_close", skip ? kSkipFill : CardParts::kButtonFill, kTapHandler,
                    [this] {
                        if (taps_.close)
                            taps_.close();
                    });
}

void AdCardView::BuildPage(GameObject* root, const std::string& unitId, const CardParts& parts, float scale) {
    RectTransform* page = CardParts::Stretched(kPageName, root->transform());
    parts.Paint(page, "svc_ad_page", kPageFill);
    // The tap target is the whole stretched page, so a tap anywhere goes back.
    CardParts::OnTap(page->gameObject(), kTapHandler, [this] {
        if (taps_.page)
            taps_.page();
    });
    RectTransform* body = CardParts::Placed("Body", page->transform(), CardParts::SafeCentre(scale), {600.0f, 400.0f});
    const Vector2 line{600.0f, 80.0f};
    parts.Write("Title", body->transform(), "Advertisement", 52, CardParts::kInk, {0.0f, 120.0f}, line);
    parts.Write("UnitId", body->transform(), unitId, 24, CardParts::kInk, {0.0f, 20.0f}, {600.0f, 90.0f});
    parts.Write("Hint", body->transform(), "Tap to go back", 32, CardParts::kInk, {0.0f, -120.0f}, line);
}

void AdCardView::BuildInspector(GameObject* root, const std::vector<AdCardModel::InspectorLine>& lines,
                                const CardParts& parts, float scale) {
    RectTransform* backdrop = CardParts::Stretched(kInspectorName, root->transform());
    backdrop->gameObject()->AddComponent<Image>()->SetColor(kBackdrop);
    CardParts::OnTap(backdrop->gameObject(), kTapHandler, [this] {
        if (taps_.inspector)
            taps_.inspector();
    });
    RectTransform* panel = CardParts::Placed("Panel", backdrop->transform(), CardParts::SafeCentre(scale), kCardSize);
    parts.Paint(panel, "svc_ad_card", kCardFill);
    Transform* p = panel->transform();
    const float width = kCardSize.x - 60.0f;
    parts.Write("Title", p, "Ad inspector", 44, CardParts::kInk, {0.0f, 350.0f}, {width, 80.0f});
    // Each entry takes 120 units: name at y, unit id 36 below, report 68 below. Five entries start
    // at 250, 130, 10, -110 and -230, the last report lies at -298, and the hint at -390 stays
    // clear; a sixth entry would run into it.
    float y = 250.0f;
    for (const auto& line : lines) {
        const std::string name(AdKindName(line.kind));
        parts.Write(name, p, name, 30, CardParts::kInk, {0.0f, y}, {width, 40.0f});
        parts.Write(name + "UnitId", p, line.unitId, 20, CardParts::kInk, {0.0f, y - 36.0f}, {width, 30.0f});
        parts.Write(name + "Report", p, line.lastReport, 24, CardParts::kInk, {0.0f, y - 68.0f}, {width, 34.0f});
        y -= 120.0f;
    }
    parts.Write("Hint", p, "Tap to close", 28, CardParts::kInk, {0.0f, -390.0f}, {width, 44.0f});
}

} // namespace engine
