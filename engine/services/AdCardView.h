#pragma once
// The advertisement stand-in's placeholder cards: our own drawings in place of the ads a phone would show. They sit
// on one persistent root canvas of the highest sort order, so they draw over every camera and every other canvas
// and take the pointers first: a full-screen card (an ad, the banner's page, the inspector) swallows every tap, a
// banner strip only the taps on itself. While a full-screen card is up the stand-in takes the keys as well
// (Input::TakeKeys), so nothing under the card hears them.
//
// The view keeps no state of the service: the stand-in hands it a model of what shows now, and the view builds
// what differs (again from scratch when its root is gone, as after an engine reset). Taps go back through the
// callbacks given at construction.
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/services/AdNetwork.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class CardParts;
class GameObject;
class Text;

// What the cards show.
struct AdCardModel {
    struct FullScreen {
        AdKind kind = AdKind::Interstitial;
        std::string unitId;
        bool playerCloses = false; // "Close" (and "Skip" on a rewarded card before it earned) take taps
        bool rewarded = false;
        bool earned = false;
        int secondsLeft = 0; // of a rewarded card's countdown
    };
    struct InspectorLine {
        AdKind kind = AdKind::Banner;
        std::string unitId;
        std::string lastReport;
    };

    std::optional<FullScreen> fullScreen;
    std::vector<std::shared_ptr<BannerView>> strips; // banners on the screen, in creation order
    std::optional<std::string> pageUnitId;           // the banner page, when open
    std::optional<std::vector<InspectorLine>> inspector;
};

class AdCardView {
public:
    struct Taps {
        std::function<void()> close; // "Close", and "Skip" (which closes before the reward)
        std::function<void(const std::shared_ptr<BannerView>&)> banner;
        std::function<void()> page;
        std::function<void()> inspector;
    };

    // Object names, for tests and tools that look the cards up.
    static constexpr const char* kRootName = "AdNetworkCards";
    static constexpr const char* kCardName = "AdCard";
    static constexpr const char* kBannerName = "AdBanner";
    static constexpr const char* kPageName = "AdPage";
    static constexpr const char* kInspectorName = "AdInspector";
    static constexpr const char* kCloseName = "Close";
    static constexpr const char* kSkipName = "Skip";
    static constexpr const char* kCountdownName = "Countdown";
    // The sprite collection of the cards' frames ("svc_ad_card", "svc_ad_close", ...).
    static constexpr const char* kAtlas = "atlases/services";

    explicit AdCardView(Taps taps);
    AdCardView(const AdCardView&) = delete;
    AdCardView& operator=(const AdCardView&) = delete;
    ~AdCardView();

    // Brings the cards in line with the model (main thread only).
    void Sync(const AdCardModel& model);
    // Takes every card off the screen.
    void Clear();
    // Whether any card is on the screen now.
    bool IsUp() const;

    // Where a banner of that size and position sits on the screen, in pixels inside the safe area; a size of 0
    // takes the anchored adaptive size at the full screen width.
    static Rect StripPixels(AdSize size, AdPosition position);
    // The countdown's text: "Reward in 5 s", then "Reward earned".
    static std::string CountdownText(bool earned, int secondsLeft);

private:
    void Build(const AdCardModel& model);
    void BuildStrip(GameObject* root, const std::shared_ptr<BannerView>& banner, const CardParts& parts, float scale);
    void BuildFullScreen(GameObject* root, const AdCardModel::FullScreen& card, const CardParts& parts, float scale);
    void BuildPage(GameObject* root, const std::string& unitId, const CardParts& parts, float scale);
    void BuildInspector(GameObject* root, const std::vector<AdCardModel::InspectorLine>& lines, const CardParts& parts,
                        float scale);
    static std::string Signature(const AdCardModel& model);

    Taps taps_;
    Ref<GameObject> root_;
    Ref<Text> countdown_;
    std::string built_;
};

} // namespace engine
