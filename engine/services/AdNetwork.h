#pragma once
// The mobile advertisement service, as far as the game's ad wrapper uses it: the service's start, the request
// configuration, ad requests, the five kinds of ad object with their reports, and the ad inspector.
//
// This desktop stand-in opens no connection. Each ad kind runs either
// - "auto", the desktop timeline on unscaled time: a load ends 0.5 s after the call (an empty or "unused" unit id
//   fails with "Invalid ad unit id"); a shown ad is drawn as our own placeholder card above everything and takes
//   the taps first. A rewarded card earns when its 5 s countdown ends and closes 0.5 s later by itself, as a
//   phone's does; before that, in a window, its "Skip" closes it without the reward (and "Close" once earned).
//   Interstitial and app-open cards wait for the player's "Close" in a window and close after 2 s headless. The
//   banner is a strip at the bottom of the safe area; a tap opens a page that a tap closes (the banner's closed
//   report).
//   While a full-screen card is up, scene time stands (engine::Application::SetSceneTimeHeld): the game under it
//   does not play on, and the card's countdown runs on unscaled time.
// - "scripted", for tests: a Script says how loads and shows end, and when. Its cards show but take no taps.
// Either way a show fails with "Ad not ready" unless the ad is loaded (and not destroyed or shown already), and
// with "Another ad is showing" while a full-screen card is up; a scripted failure says "No fill" (load) or "Ad
// failed to show". The cards are drawn by AdCardView.h.
//
// Reports come from any thread, even from inside the call that causes them (as the real service's may): a report
// handler must hand its work to engine::MainThreadQueue before it touches game state. A handler bound to an ad
// object is called at most once per report and never after Unbind returned on the main thread. The calls
// themselves belong to the main thread (or to a report handler while it runs).
#include "engine/render/Screen.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdKind { Banner, Interstitial, RewardedInterstitial, Rewarded, AppOpen };
std::string_view AdKindName(AdKind kind);

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view AdPositionName(AdPosition position);
std::optional<AdPosition> AdPositionFromName(std::string_view name);

// The ad's orientation is the engine's ScreenOrientation (engine/render/Screen.h); the service takes Portrait or
// LandscapeLeft.

// A load error or an ad error. The service may report one without a message.
struct AdError {
    std::optional<std::string> message;
};
// The arguments of a failure report; the error itself may be missing.
struct AdErrorArgs {
    std::shared_ptr<const AdError> error;
};
// The revenue of an ad: an ISO currency code and an amount in micros.
struct AdValue {
    std::string currencyCode;
    std::int64_t value = 0;
};
struct AdValueArgs {
    AdValue value;
};
// The reward record of a rewarded ad; the game ignores its content.
struct Reward {
    std::string type;
    double amount = 0.0;
};
struct NoArgs {};

struct AdapterStatus {
    bool ready = false;
    std::string description;
};
// The start status: each mediation adapter by name.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

struct RequestConfiguration {
    enum class ChildDirected { Unspecified, True, False };
    ChildDirected childDirected = ChildDirected::Unspecified;
    bool sameAppKeyEnabled = false;
    std::vector<std::string> testDeviceIds;
};

// The banner strip's height in design pixels (the 720 x 1280 design screen).
inline constexpr int kBannerHeightDesign = 100;

// The banner's size in screen pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    // The anchored adaptive size for portrait at the given width (the stand-in's strip height).
    static AdSize AnchoredAdaptivePortrait(int width);
};

class AdObject;
using AdSender = std::shared_ptr<AdObject>;

// One report of an ad object: a single bindable handler, safe to raise from any thread.
template <class Args> class AdReport {
public:
    using Handler = std::function<void(const AdSender& sender, const Args& args)>;
    void Bind(Handler handler) {
        std::lock_guard<std::mutex> guard(lock_);
        handler_ = std::make_shared<Handler>(std::move(handler));
    }
    void Unbind() {
        std::lock_guard<std::mutex> guard(lock_);
        handler_.reset();
    }
    bool IsBound() const {
        std::lock_guard<std::mutex> guard(lock_);
        return handler_ != nullptr;
    }
    void Raise(const AdSender& sender, const Args& args) const {
        std::shared_ptr<Handler> handler;
        {
            std::lock_guard<std::mutex> guard(lock_);
            handler = handler_;
        }
        if (handler && *handler)
            (*handler)(sender, args);
    }

private:
    mutable std::mutex lock_;
    std::shared_ptr<Handler> handler_;
};

// What every ad object has: its kind, its unit id, the loaded flag and Destroy. Ad objects are shared: one may
// outlive its loader's hold on it and still report.
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject() = default;
    AdKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }
    // Set (before the loaded report is raised) once a load succeeded; cleared when the ad is shown or destroyed.
    bool IsLoaded() const { return loaded_.load(); }
    bool IsDestroyed() const { return destroyed_.load(); }
    // Takes the ad off the screen if it shows and ends every report still to come.
    void Destroy();

    AdReport<AdValueArgs> OnAdPaid;

protected:
    AdObject(AdKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}

private:
    friend class AdNetwork;
    friend class AdStandIn;
    AdKind kind_;
    std::string unitId_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
};

class BannerView : public AdObject {
public:
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
    void LoadAd(const AdRequest& request);
    void Hide();
    void Show();
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    bool IsVisible() const { return visible_.load(); }

    AdReport<NoArgs> OnBannerAdLoaded;
    AdReport<AdErrorArgs> OnBannerAdLoadFailed;
    AdReport<NoArgs> OnAdFullScreenContentOpened; // the player tapped the banner
    AdReport<NoArgs> OnAdFullScreenContentClosed; // the player came back from the banner's page

private:
    friend class AdNetwork;
    friend class AdStandIn;
    BannerView(std::string unitId, AdSize size, AdPosition position);
    AdSize size_;
    AdPosition position_;
    std::atomic<bool> visible_{false}; // loaded and not hidden: the strip is on the screen
    std::atomic<bool> hidden_{false};  // Hide was called after the last Show
};

class InterstitialAd : public AdObject {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string unitId);
    void LoadAd(const AdRequest& request);
    void Show();

    AdReport<NoArgs> OnAdLoaded;
    AdReport<AdErrorArgs> OnAdFailedToLoad;
    AdReport<AdErrorArgs> OnAdFailedToShow;
    AdReport<NoArgs> OnAdOpening;
    AdReport<NoArgs> OnAdClosed;

private:
    friend class AdNetwork;
    explicit InterstitialAd(std::string unitId);
};

class RewardedAd : public AdObject {
public:
    static std::shared_ptr<RewardedAd> Create(std::string unitId);
    void LoadAd(const AdRequest& request);
    void Show();

    AdReport<NoArgs> OnAdLoaded;
    AdReport<AdErrorArgs> OnAdFailedToLoad;
    AdReport<NoArgs> OnAdOpening;
    AdReport<AdErrorArgs> OnAdFailedToShow;
    AdReport<NoArgs> OnAdClosed;
    AdReport<Reward> OnUserEarnedReward;

private:
    friend class AdNetwork;
    explicit RewardedAd(std::string unitId);
};

class RewardedInterstitialAd : public AdObject {
public:
    // The completion gets the loaded ad, or null and the error.
    using LoadCompletion = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdErrorArgs* error)>;
    static void Load(std::string unitId, const AdRequest& request, LoadCompletion completion);
    void Show(std::function<void(const Reward&)> onUserEarnedReward);

    AdReport<NoArgs> OnAdDidPresentFullScreenContent;
    AdReport<NoArgs> OnAdDidDismissFullScreenContent;
    AdReport<AdErrorArgs> OnAdFailedToPresentFullScreenContent;

private:
    friend class AdNetwork;
    explicit RewardedInterstitialAd(std::string unitId);
};

class AppOpenAd : public AdObject {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdErrorArgs* error)>;
    static void Load(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCompletion completion);
    void Show();

    AdReport<NoArgs> OnAdDidPresentFullScreenContent;
    AdReport<NoArgs> OnAdDidDismissFullScreenContent;
    AdReport<AdErrorArgs> OnAdFailedToPresentFullScreenContent;
    AdReport<NoArgs> OnAdDidRecordImpression;

private:
    friend class AdNetwork;
    explicit AppOpenAd(std::string unitId);
};

class AdNetwork {
public:
    // --- The service's own calls ---

    // Starts the service; `onComplete` gets the start status, from any thread: after the start frames (counted
    // from the call, or from ReleaseStart while held). A second call while starting reports with the first one; a
    // call once started reports inside the call. The status names one adapter, "StandInAdapter", ready.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();
    static int initializeCalls();
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool iOSAppPauseOnBackground();
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration GetRequestConfiguration();
    // Opens the inspector card (each kind's unit id and last report); `onClosed` gets null, or an error when the
    // service has not started.
    static void OpenAdInspector(std::function<void(const AdError* error)> onClosed);

    // --- The stand-in's behaviour ---

    // How a scripted kind's loads and shows end.
    struct Script {
        enum class Load { Ok, Error, Never, Late };
        enum class Show { Ok, Error };
        enum class Earn { BeforeClose, AfterClose, Never };
        enum class From { InsideCall, WorkerThread };
        Load load = Load::Ok;
        float loadSeconds = 0.0f;  // a load's report this long after the call (0: inside the call or at once)
        float lateSeconds = 12.0f; // Late: a successful load this long after the call
        Show show = Show::Ok;
        float showSeconds = 0.0f; // a shown ad closes this long after the show
        Earn earn = Earn::BeforeClose;
        float earnAfterCloseSeconds = 0.1f; // AfterClose: the earned report this long after the closed one
        bool paid = false;                  // a paid report ("USD", 0) after the opening
        bool errorWithoutMessage = false;   // failure reports carry an error with no message
        bool failureWithoutError = false;   // failure reports carry no error at all
        From from = From::InsideCall;       // reports raised inside the causing call or from a joined thread
    };
    static void SetAuto(AdKind kind);
    static void SetScripted(AdKind kind, const Script& script);

    // The ready report comes this many frames after the start (at least 1); the desktop uses 45.
    static void SetStartFrames(int frames);
    static void SetHoldStart(bool hold);
    static void ReleaseStart();

    // Off by default: send OnApplicationPause(true) when a full-screen ad opens and (false) when it closes, as a
    // phone does.
    static void SetPauseAroundFullScreenAds(bool pause);

    // Whether a full-screen card (interstitial, rewarded, rewarded interstitial, app-open) is up.
    static bool IsFullScreenAdShowing();
    // The last report of each kind, as the inspector shows it: "none" before any, then "loaded", "failed to load:
    // Invalid ad unit id", "opening" or "presented", "impression recorded", "earned reward", "closed" or
    // "dismissed", "failed to show: Ad not ready" ("failed to present: ..."), a banner's "opened"; the revenue
    // report leaves it as it was.
    static std::string LastReport(AdKind kind);

    // Not started, nothing loaded, nothing shown, every kind on "auto", the defaults above; for tests.
    static void Reset();
};

} // namespace engine
