#pragma once
// The machinery behind AdNetwork and its ad objects: the service's start, each kind's mode ("auto" or a
// script), the timers of loads and shows, the ad on the screen and the banner's page, the inspector, the last
// report of each kind, and the placeholder cards that show all of it.
//
// One instance for the process (Get). Its calls come from the main thread or from inside a report handler; the
// timers run in a frame hook of the input phase, before the main-thread queue drains, so work a handler posts
// runs in the same frame. Reports that a script sends from a worker thread run on a std::thread that is joined
// before the causing call (or timer) returns; what they change on the screen is applied once it is joined.
#include "engine/services/AdCardView.h"
#include "engine/services/AdNetwork.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AdStandIn {
public:
    // The reports that end a load, as each ad class raises them.
    struct LoadReports {
        std::function<void()> loaded;
        std::function<void(const AdErrorArgs&)> failed;
    };
    // The reports of a show, as each ad class raises them, and their names in LastReport.
    struct ShowReports {
        std::string openedName = "opening";
        std::string closedName = "closed";
        std::string failedName = "failed to show";
        std::function<void()> opened;
        std::function<void()> impression;          // app-open ads only
        std::function<void(const Reward&)> earned; // rewarded kinds only
        std::function<void()> closed;
        std::function<void(const AdErrorArgs&)> failed;
    };

    static AdStandIn& Get();

    // --- the service ---
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool IsInitialized() const { return started_; }
    int initializeCalls() const { return initializeCalls_; }
    void SetStartFrames(int frames);
    void SetHoldStart(bool hold);
    void ReleaseStart();
    void SetiOSAppPauseOnBackground(bool pause) { iOSPauseOnBackground_ = pause; }
    bool iOSAppPauseOnBackground() const { return iOSPauseOnBackground_; }
    void SetRequestConfiguration(const RequestConfiguration& configuration) { configuration_ = configuration; }
    RequestConfiguration GetRequestConfiguration() const { return configuration_; }
    void OpenInspector(std::function<void(const AdError* error)> onClosed);

    // --- the ad objects ---
    void Created(const AdObject& ad);
    void Load(const std::shared_ptr<AdObject>& ad, LoadReports reports);
    void Show(const std::shared_ptr<AdObject>& ad, ShowReports reports);
    void Destroy(AdObject& ad);
    void SetBannerHidden(BannerView& banner, bool hidden);

    // --- the stand-in's behaviour ---
    void SetAuto(AdKind kind);
    void SetScripted(AdKind kind, const AdNetwork::Script& script);
    void SetPauseAroundFullScreenAds(bool pause) { pauseAround_ = pause; }
    bool IsFullScreenAdShowing() const { return showing_.has_value(); }
    std::string LastReport(AdKind kind) const;
    void Reset();

    // The frame hook: the start's frames, the timers, the cards.
    void Tick();
    // Installs the frame hook in the present engine world unless it runs there already.
    void EnsureHook();

private:
    enum class Purpose { Load, Show, Page, Inspector };
    struct Timer {
        int id = 0;
        double due = 0.0;
        const AdObject* owner = nullptr;
        Purpose purpose = Purpose::Load;
        std::function<void()> run;
    };
    struct Showing {
        std::shared_ptr<AdObject> ad;
        ShowReports reports;
        std::optional<AdNetwork::Script> script; // none: auto
        bool rewarded = false;
        bool earned = false;
        double earnAt = 0.0;
    };
    struct Page {
        std::shared_ptr<BannerView> banner;
        std::optional<AdNetwork::Script> script;
    };

    AdStandIn();

    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Whether a player sits at a window to tap the cards; headless and offscreen runs close them by themselves.
    static bool PlayerPresent();
    static double Now();

    std::optional<AdNetwork::Script> ScriptOf(AdKind kind) const;
    // Raises the reports in `raise` inside the call, or on a worker thread joined before it returns, as the
    // kind's script says; then applies to the screen what they changed.
    void Deliver(AdKind kind, const std::function<void()>& raise);
    void Note(AdKind kind, std::string report);
    void Paid(const std::shared_ptr<AdObject>& ad);
    AdErrorArgs ScriptedError(const AdNetwork::Script& script, const char* message) const;

    void After(double seconds, const AdObject* owner, Purpose purpose, std::function<void()> run);
    void Cancel(const AdObject* owner, std::optional<Purpose> purpose = std::nullopt);

    void LoadSucceeded(const std::shared_ptr<AdObject>& ad, const LoadReports& reports);
    void LoadFailed(const std::shared_ptr<AdObject>& ad, const LoadReports& reports, const AdErrorArgs& error);
    void ShowFailed(const std::shared_ptr<AdObject>& ad, const ShowReports& reports, const AdErrorArgs& error);
    bool IsShowing(const AdObject* ad) const { return showing_ && showing_->ad.get() == ad; }
    // By value: each may end the show that holds the ad.
    void Earn(std::shared_ptr<AdObject> ad);
    void Close(std::shared_ptr<AdObject> ad);
    void FinishScripted(std::shared_ptr<AdObject> ad);
    void TapBanner(const std::shared_ptr<BannerView>& banner);
    void ClosePage();
    void CloseInspector();
    void FinishStart();

    void SendPause(bool paused);
    // Scene time stands while a full-screen card is up, as the game stands still under a phone's full-screen ad.
    void HoldSceneTime();
    // Brings the cards and the hold of scene time in line with the state (main thread only; a worker's changes
    // wait for its join).
    void Refresh();

    std::thread::id mainThread_;
    AdCardView view_;

    bool started_ = false;
    bool starting_ = false;
    bool holdStart_ = false;
    int startFrames_ = 1;
    int readyFrame_ = -1; // the frame count at which a start in progress reports; -1 while held
    int initializeCalls_ = 0;
    std::vector<std::function<void(const InitializationStatus&)>> waitingForStart_;
    bool iOSPauseOnBackground_ = false;
    RequestConfiguration configuration_;

    std::map<AdKind, AdNetwork::Script> scripts_;
    bool pauseAround_ = false;
    bool holdsSceneTime_ = false;
    std::vector<bool> pendingPauses_; // notifications from a worker thread, sent once it is joined

    std::vector<Timer> timers_;
    int nextTimer_ = 1;

    std::optional<Showing> showing_;
    std::vector<std::shared_ptr<BannerView>> banners_; // loaded and not destroyed, in load order
    std::optional<Page> page_;
    bool inspectorOpen_ = false;
    std::vector<std::function<void(const AdError*)>> inspectorWaiting_;

    mutable std::mutex reportsLock_;
    std::map<AdKind, std::string> lastReports_;
    std::map<AdKind, std::string> unitIds_;
};

} // namespace engine
