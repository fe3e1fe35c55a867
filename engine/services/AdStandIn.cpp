/*
 * Plays the part of an ad network inside the engine: ad objects hand in their load and show
 * requests, and outcomes come back as reports after a delay or inside the call. A kind with a
 * script follows it; a kind without one runs on built-in timings. Delayed steps wait in one timer
 * list that Tick works through each frame, and reports pass through Deliver, which picks the
 * thread they run on. Methods change the shared state first, redraw it with Refresh and only then
 * raise reports, so a handler may call straight back in. State is therefore checked again after
 * handlers have run.
 */
#include "engine/services/AdStandIn.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/services/AdTimeline.h"
#include "engine/services/EnsureInputHook.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr const char* kInvalidUnitId = "Invalid ad unit id";
constexpr const char* kNotReady = "Ad not ready";
constexpr const char* kAnotherShowing = "Another ad is showing";
constexpr const char* kNoFill = "No fill";
constexpr const char* kShowFailure = "Ad failed to show";
constexpr const char* kNotStarted = "not started";
constexpr const char* kAdapterName = "StandInAdapter";

// The inspector prints its lines in this order, and a kind left out here would have no line there.
constexpr AdKind kAllKinds[] = {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedInterstitial, AdKind::Rewarded,
                                AdKind::AppOpen};

// The stand-in's frame step; found again by its type, so a fresh engine world gets a fresh hook.
struct TickHook {
    void operator()() const { AdStandIn::Get().Tick(); }
};

bool IsRewardedKind(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

bool IsValidUnitId(const std::string& unitId) {
    // Asked only for kinds without a script; a scripted load ends as its script says, whatever the
    // unit id.
    return !unitId.empty() && unitId != "unused";
}

AdErrorArgs ErrorWithMessage(const char* message) {
    return {std::make_shared<const AdError>(AdError{std::string(message)})};
}

// Keeps apart a missing error object and an error without a message, since scripts can produce
// both. A "failed to load" with the message "No fill" becomes "failed to load: No fill".
std::string Describe(const std::string& name, const AdErrorArgs& args) {
    if (args.error == nullptr)
        return name + ": (no error)";
    if (!args.error->message)
        return name + ": (no message)";
    return name + ": " + *args.error->message;
}

InitializationStatus StartStatus() {
    InitializationStatus status;
    status.adapters[kAdapterName] = AdapterStatus{true, "Ready"};
    return status;
}

} // namespace

AdStandIn& AdStandIn::Get() {
    // Never destroyed: the game's loaders destroy their ads from their own static destructors, in whatever order
    // the process ends them.
    static AdStandIn* const instance = new AdStandIn();
    return *instance;
}

// The thread that first calls Get counts as the main thread until Reset names another.
AdStandIn::AdStandIn()
    : mainThread_(std::this_thread::get_id()),
      view_(AdCardView::Taps{[this] {
                                 // Close takes its own copy of the pointer, because it empties
                                 // showing_ before it raises the closed report.
                                 if (showing_)
                                     Close(showing_->ad);
                             },
                             [this](const std::shared_ptr<BannerView>& banner) { TapBanner(banner); },
                             [this] { ClosePage(); }, [this] { CloseInspector(); }}) {}

// --- plumbing ---

void AdStandIn::EnsureHook() {
    EnsureInputHook<TickHook>();
}

// With any other backend nobody can tap, so the callers add a timer that closes the card.
bool AdStandIn::PlayerPresent() {
    return std::strcmp(Graphics::backend().name(), "sdl-window") == 0;
}

// Timers that end a show must come due while HoldSceneTime is holding scene time, hence the
// unscaled clock.
double AdStandIn::Now() {
    return static_cast<double>(Time::unscaledTime());
}

// Returns a copy, so a handler that switches the kind's mode cannot change the script its caller
// is working with. An empty result means auto.
std::optional<AdNetwork::Script> AdStandIn::ScriptOf(AdKind kind) const {
    auto it = scripts_.find(kind);
    if (it == scripts_.end())
        return std::nullopt;
    return it->second;
}

// Call this without holding reportsLock_: the reports call Note, which takes that lock, and the
// join would then wait forever. When a handler already on a worker causes another report, the
// check for the main thread fails and that report runs nested on the same worker.
void AdStandIn::Deliver(AdKind kind, const std::function<void()>& raise) {
    const auto script = ScriptOf(kind);
    if (script && script->from == AdNetwork::Script::From::WorkerThread && OnMainThread()) {
        std::thread worker(raise);
        // Joining at once keeps the referenced function alive for the worker and lets callers
        // test, right after Deliver, what the handlers did.
        worker.join();
        // What the handlers changed meanwhile reaches the scene on this thread.
        std::vector<bool> pauses = std::move(pendingPauses_);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before the
        // pauses go out in the order they were queued.
        pendingPauses_.clear();
        for (bool paused : pauses)
            SendPause(paused);
        Refresh();
        return;
    }
    raise();
}

// Locked because reports can arrive from a worker thread; each kind keeps just its newest report.
void AdStandIn::Note(AdKind kind, std::string report) {
    std::lock_guard<std::mutex> guard(reportsLock_);
    lastReports_[kind] = std::move(report);
}

std::string AdStandIn::LastReport(AdKind kind) const {
    std::lock_guard<std::mutex> guard(reportsLock_);
    auto it = lastReports_.find(kind);
    return it != lastReports_.end() ? it->second : "none";
}

void AdStandIn::Paid(const std::shared_ptr<AdObject>& ad) {
    // Revenue comes beside the ad's own reports, so it leaves the last report alone.
    ad->OnAdPaid.Raise(ad, AdValueArgs{AdValue{"USD", 0}});
}

// A missing error object wins over a missing message when the script asks for both. Handlers then
// receive a null error in the first case and an empty AdError in the second.
AdErrorArgs AdStandIn::ScriptedError(const AdNetwork::Script& script, const char* message) const {
    if (script.failureWithoutError)
        return {};
    if (script.errorWithoutMessage)
        return {std::make_shared<const AdError>()};
    return ErrorWithMessage(message);
}

// The hook comes first, since only Tick runs timers. The owner pointer serves as a key for Cancel
// and is not followed here; what the callback needs alive it must capture itself.
void AdStandIn::After(double seconds, const AdObject* owner, Purpose purpose, std::function<void()> run) {
    EnsureHook();
    timers_.push_back(Timer{nextTimer_++, Now() + seconds, owner, purpose, std::move(run)});
}

// Without a purpose this drops everything the owner has waiting, as Destroy needs. With one it is
// selective: a new Load leaves that ad's show timers alone. The null owner stands for the
// inspector.
void AdStandIn::Cancel(const AdObject* owner, std::optional<Purpose> purpose) {
    std::erase_if(timers_,
                  [owner, purpose](const Timer& t) { return t.owner == owner && (!purpose || t.purpose == *purpose); });
}

// On a worker the notification is only queued; Deliver sends it through here again after the join,
// so World hears of pauses on the main thread.
void AdStandIn::SendPause(bool paused) {
    if (!pauseAround_)
        return;
    if (!OnMainThread()) {
        pendingPauses_.push_back(paused);
        return;
    }
    World::Get().SendPause(paused);
}

// Rebuilds the whole card model from the current state, so callers change their state first and
// call this afterwards. On a worker it does nothing, and Deliver's own call after the join catches
// up.
void AdStandIn::Refresh() {
    if (!OnMainThread())
        return;
    HoldSceneTime();
    AdCardModel model;
    if (showing_) {
        AdCardModel::FullScreen card;
        card.kind = showing_->ad->Kind();
        card.unitId = showing_->ad->UnitId();
        // A scripted card is ended by its script, so only an auto card offers the player a way to
        // close it.
        card.playerCloses = !showing_->script;
        card.rewarded = showing_->rewarded;
        card.earned = showing_->earned;
        // Rounding up shows 3 while 2.4 seconds remain. Taking off the tolerance that Tick also
        // grants lets the count reach 0 in the frame where the reward falls due. A card that stays
        // up longer gives zero or less.
        card.secondsLeft = static_cast<int>(std::ceil(showing_->earnAt - Now() - AdTimeline::kDueTolerance));
        model.fullScreen = card;
    }
    // Hidden banners stay in banners_ and are merely skipped, so they can return without a new
    // load.
    for (const auto& banner : banners_) {
        if (banner->IsVisible())
            model.strips.push_back(banner);
    }
    if (page_)
        model.pageUnitId = page_->banner->UnitId();
    if (inspectorOpen_) {
        std::vector<AdCardModel::InspectorLine> lines;
        // Guards both maps while the lines are copied out, and is released before the view is
        // synced.
        std::lock_guard<std::mutex> guard(reportsLock_);
        for (AdKind kind : kAllKinds) {
            auto id = unitIds_.find(kind);
            auto report = lastReports_.find(kind);
            lines.push_back({kind, id != unitIds_.end() ? id->second : "no ad yet",
                             report != lastReports_.end() ? report->second : "none"});
        }
        model.inspector = std::move(lines);
    }
    view_.Sync(model);
}

void AdStandIn::HoldSceneTime() {
    // Again when a fresh engine world has come under a card that stays up.
    const bool hold = showing_.has_value();
    // With a card up and holdsSceneTime_ already true, a fresh world still reports that time is
    // not held, so the hold is set again. With no card and no hold of ours, nothing is touched.
    if (hold == holdsSceneTime_ && (!hold || Application::isSceneTimeHeld()))
        return;
    holdsSceneTime_ = hold;
    Application::SetSceneTimeHeld(hold);
}

void AdStandIn::Tick() {
    // A card over the whole screen takes the keys pressed while it was up (Escape, a phone's back key), as it takes
    // every tap: nothing under it hears them.
    if (showing_ || page_ || inspectorOpen_)
        Input::TakeKeys();
    // A readyFrame_ of -1 means the start is held, so it must not pass as a frame already reached.
    if (starting_ && readyFrame_ >= 0 && Time::frameCount() >= readyFrame_)
        FinishStart();
    // Timers due now run in time order; what they add runs from the next frame at the earliest.
    const double now = Now() + AdTimeline::kDueTolerance;
    // Only times and ids are noted, because a callback may add or cancel timers and so invalidate
    // iterators into timers_. Sorting the pairs puts equal times in order of creation: ids 4 and 7
    // both due at 10.0 run as 4, then 7, after an id 9 due at 9.5.
    std::vector<std::pair<double, int>> due;
    for (const Timer& t : timers_) {
        if (t.due <= now)
            due.emplace_back(t.due, t.id);
    }
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const int id = entry.second; // a plain variable: clang 14 cannot capture a structured binding
        auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
        if (it == timers_.end())
            continue; // cancelled by an earlier one
        // Moved out and erased before it runs: the callback may grow or shrink timers_, which
        // would otherwise pull the running function away.
        std::function<void()> run = std::move(it->run);
        timers_.erase(it);
        run();
    }
    // Runs even when no timer fired, to move the countdown on and renew the hold of scene time.
    Refresh();
}

// --- the service ---

void AdStandIn::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    ++initializeCalls_;
    if (started_) {
        if (onComplete)
            onComplete(StartStatus());
        return;
    }
    // Empty callbacks are queued too and skipped in FinishStart. Calls made while a start is under
    // way only join this list and do not push the ready frame back.
    waitingForStart_.push_back(std::move(onComplete));
    if (starting_)
        return;
    starting_ = true;
    // Started at frame 100 with startFrames_ at 1, the start completes in the first Tick at frame
    // 101 or later.
    readyFrame_ = holdStart_ ? -1 : Time::frameCount() + startFrames_;
}

// The minimum of 1 keeps completion out of the frame that asked for it. A start already counting
// keeps its ready frame.
void AdStandIn::SetStartFrames(int frames) {
    startFrames_ = std::max(frames, 1);
}

// Read when a start begins. Setting it later does not stop a start that is counting, and clearing
// it does not free a held one; ReleaseStart does that.
void AdStandIn::SetHoldStart(bool hold) {
    holdStart_ = hold;
}

void AdStandIn::ReleaseStart() {
    holdStart_ = false;
    // Counts the frames from the release, not from Initialize: released at frame 90 with
    // startFrames_ at 1, a held start is ready at 91.
    if (starting_ && readyFrame_ < 0)
        readyFrame_ = Time::frameCount() + startFrames_;
}

// The flags change and the list is moved away before any callback runs, so a callback that calls
// Initialize again is answered at once and does not disturb the loop.
void AdStandIn::FinishStart() {
    starting_ = false;
    started_ = true;
    readyFrame_ = -1;
    std::vector<std::function<void(const InitializationStatus&)>> waiting = std::move(waitingForStart_);
    waitingForStart_.clear();
    const InitializationStatus status = StartStatus();
    for (const auto& onComplete : waiting) {
        if (onComplete)
            onComplete(status);
    }
}

void AdStandIn::OpenInspector(std::function<void(const AdError* error)> onClosed) {
    if (!started_) {
        // The error lives on the stack, so the pointer given to the callback is valid only during
        // that call.
        const AdError error{std::string(kNotStarted)};
        if (onClosed)
            onClosed(&error);
        return;
    }
    // Opening an inspector that is already open adds another waiter; a single close answers them
    // all.
    inspectorWaiting_.push_back(std::move(onClosed));
    if (inspectorOpen_)
        return;
    inspectorOpen_ = true;
    if (!PlayerPresent())
        After(AdTimeline::kHeadlessCloseSeconds, nullptr, Purpose::Inspector, [this] { CloseInspector(); });
    Refresh();
}

void AdStandIn::CloseInspector() {
    if (!inspectorOpen_)
        return;
    inspectorOpen_ = false;
    // Needed when a tap closes the inspector before its headless timer, which would otherwise
    // close a later one early.
    Cancel(nullptr, Purpose::Inspector);
    Refresh();
    // The list is taken after the inspector counts as closed, so a callback can open it again. A
    // null error tells the waiters it closed normally.
    std::vector<std::function<void(const AdError*)>> waiting = std::move(inspectorWaiting_);
    inspectorWaiting_.clear();
    for (const auto& onClosed : waiting) {
        if (onClosed)
            onClosed(nullptr);
    }
}

// --- loads ---

void AdStandIn::Created(const AdObject& ad) {
    std::lock_guard<std::mutex> guard(reportsLock_);
    // The inspector shows one id per kind, that of the ad created last.
    unitIds_[ad.Kind()] = ad.UnitId();
}

void AdStandIn::Load(const std::shared_ptr<AdObject>& ad, LoadReports reports) {
    if (ad->IsDestroyed())
        return;
    // A new request replaces the one still under way.
    Cancel(ad.get(), Purpose::Load);
    const auto script = ScriptOf(ad->Kind());
    // The captured shared pointer keeps the ad alive until the timer has run or been cancelled.
    auto succeed = [this, ad, reports] { LoadSucceeded(ad, reports); };
    // In auto mode a bad unit id fails after the same delay as a good one succeeds, so the caller
    // gets no answer inside Load.
    if (!script) {
        if (IsValidUnitId(ad->UnitId()))
            After(AdTimeline::kLoadSeconds, ad.get(), Purpose::Load, succeed);
        else
            After(AdTimeline::kLoadSeconds, ad.get(), Purpose::Load,
                  [this, ad, reports] { LoadFailed(ad, reports, ErrorWithMessage(kInvalidUnitId)); });
        return;
    }
    using Script = AdNetwork::Script;
    switch (script->load) {
    case Script::Load::Never:
        // The earlier request was cancelled above, so neither that one nor this one reports.
        return;
    case Script::Load::Late:
        After(script->lateSeconds, ad.get(), Purpose::Load, succeed);
        return;
    case Script::Load::Ok:
    case Script::Load::Error:
        break;
    }
    std::function<void()> end = succeed;
    if (script->load == Script::Load::Error) {
        const AdErrorArgs error = ScriptedError(*script, kNoFill);
        end = [this, ad, reports, error] { LoadFailed(ad, reports, error); };
    }
    // With a delay of zero the outcome is reported before Load returns, so callers must be ready
    // for a handler to run inside their call.
    if (script->loadSeconds > 0.0f)
        After(script->loadSeconds, ad.get(), Purpose::Load, end);
    else
        end();
}

void AdStandIn::LoadSucceeded(const std::shared_ptr<AdObject>& ad, const LoadReports& reports) {
    if (ad->IsDestroyed())
        return;
    // Set before the report, so a loaded handler can show the ad straight away.
    ad->loaded_ = true;
    auto banner = std::dynamic_pointer_cast<BannerView>(ad);
    if (banner) {
        // A Hide made before or during the load is remembered in hidden_ and still holds here.
        banner->visible_ = !banner->hidden_;
        // A banner that loads again must not get a second strip.
        if (std::find(banners_.begin(), banners_.end(), banner) == banners_.end())
            banners_.push_back(banner);
        Refresh();
    }
    const auto script = ScriptOf(ad->Kind());
    // A banner's impression is paid once it shows.
    const bool paid = banner != nullptr && (!script || script->paid);
    Deliver(ad->Kind(), [this, ad, reports, paid] {
        Note(ad->Kind(), "loaded");
        if (reports.loaded)
            reports.loaded();
        // The loaded handler may have destroyed the ad.
        if (paid && !ad->IsDestroyed())
            Paid(ad);
    });
}

void AdStandIn::LoadFailed(const std::shared_ptr<AdObject>& ad, const LoadReports& reports, const AdErrorArgs& error) {
    if (ad->IsDestroyed())
        return;
    // A failed reload also ends what an earlier load gave: the ad can no longer be shown, and a
    // banner leaves the screen.
    ad->loaded_ = false;
    if (auto banner = std::dynamic_pointer_cast<BannerView>(ad)) {
        banner->visible_ = false;
        std::erase(banners_, banner);
        Refresh();
    }
    Deliver(ad->Kind(), [this, ad, reports, error] {
        Note(ad->Kind(), Describe("failed to load", error));
        if (reports.failed)
            reports.failed(error);
    });
}

// --- shows ---

void AdStandIn::ShowFailed(const std::shared_ptr<AdObject>& ad, const ShowReports& reports, const AdErrorArgs& error) {
    Deliver(ad->Kind(), [this, ad, reports, error] {
        Note(ad->Kind(), Describe(reports.failedName, error));
        if (reports.failed)
            reports.failed(error);
    });
}

void AdStandIn::Show(const std::shared_ptr<AdObject>& ad, ShowReports reports) {
    // Readiness is tested first, so an ad that is not loaded reports that even while another one
    // is showing.
    if (ad->IsDestroyed() || !ad->IsLoaded()) {
        ShowFailed(ad, reports, ErrorWithMessage(kNotReady));
        return;
    }
    // A refusal here leaves loaded_ set, so the same ad can be shown once the screen is free. A
    // scripted show error below uses the load up.
    if (showing_ || page_ || inspectorOpen_) {
        ShowFailed(ad, reports, ErrorWithMessage(kAnotherShowing));
        return;
    }
    const auto script = ScriptOf(ad->Kind());
    if (script && script->show == AdNetwork::Script::Show::Error) {
        ad->loaded_ = false;
        ShowFailed(ad, reports, ScriptedError(*script, kShowFailure));
        return;
    }
    // One load allows one show; the ad has to load again before the next.
    ad->loaded_ = false;
    const bool rewarded = IsRewardedKind(ad->Kind());
    showing_ = Showing{ad, reports, script, rewarded, false, Now() + AdTimeline::kRewardSeconds};
    // Pause and card come before the opened report, so its handler already finds the game paused
    // and the ad showing.
    SendPause(true);
    Refresh();
    const bool paid = !script || script->paid;
    Deliver(ad->Kind(), [this, ad, reports, paid] {
        Note(ad->Kind(), reports.openedName);
        if (reports.opened)
            reports.opened();
        if (reports.impression && !ad->IsDestroyed()) {
            Note(ad->Kind(), "impression recorded");
            reports.impression();
        }
        if (paid && !ad->IsDestroyed())
            Paid(ad);
    });
    if (!IsShowing(ad.get()))
        return; // destroyed by a handler
    if (script) {
        if (script->showSeconds > 0.0f)
            After(script->showSeconds, ad.get(), Purpose::Show, [this, ad] { FinishScripted(ad); });
        else
            FinishScripted(ad);
        return;
    }
    // An earned card goes by itself, at a window too, as a phone's does; only an unearned rewarded card or another
    // kind waits for the player's tap when one sits at the window.
    if (rewarded)
        After(AdTimeline::kRewardSeconds, ad.get(), Purpose::Show, [this, ad] {
            // The reward handler may destroy the ad, so the closing timer is set only if the card
            // is still up. If the player closes the card first, Close cancels this timer and no
            // reward is given.
            Earn(ad);
            if (IsShowing(ad.get()))
                After(AdTimeline::kCloseAfterRewardSeconds, ad.get(), Purpose::Show, [this, ad] { Close(ad); });
        });
    else if (!PlayerPresent())
        After(AdTimeline::kHeadlessCloseSeconds, ad.get(), Purpose::Show, [this, ad] { Close(ad); });
}

void AdStandIn::Earn(std::shared_ptr<AdObject> ad) {
    if (!IsShowing(ad.get()) || showing_->earned)
        return;
    // Set before the report so that one show earns at most once. The reports are copied because
    // the handler may end the show and empty showing_.
    showing_->earned = true;
    const ShowReports reports = showing_->reports;
    Refresh();
    Deliver(ad->Kind(), [this, ad, reports] {
        Note(ad->Kind(), "earned reward");
        if (reports.earned)
            reports.earned(Reward{"reward", 1.0});
    });
}

void AdStandIn::Close(std::shared_ptr<AdObject> ad) {
    if (!IsShowing(ad.get()))
        return;
    const ShowReports reports = showing_->reports;
    // Emptied before the closed report, so its handler can show the next ad at once. The cancel
    // then removes timers left over when a tap ended the show.
    showing_.reset();
    Cancel(ad.get(), Purpose::Show);
    SendPause(false);
    Refresh();
    Deliver(ad->Kind(), [this, ad, reports] {
        Note(ad->Kind(), reports.closedName);
        if (reports.closed)
            reports.closed();
    });
}

void AdStandIn::FinishScripted(std::shared_ptr<AdObject> ad) {
    if (!IsShowing(ad.get()) || !showing_->script)
        return;
    // Copied now, because Close empties showing_ and the late reward below still needs these
    // values.
    const AdNetwork::Script script = *showing_->script;
    const ShowReports reports = showing_->reports;
    const bool rewarded = showing_->rewarded;
    using Earn = AdNetwork::Script::Earn;
    // The local alias hides the method of the same name, hence the call through this.
    if (rewarded && script.earn == Earn::BeforeClose)
        this->Earn(ad);
    Close(ad);
    if (!rewarded || script.earn != Earn::AfterClose || ad->IsDestroyed())
        return;
    // Cannot go through the Earn method, which ignores an ad that is no longer showing. The check
    // for a destroyed ad is repeated because time may pass before it runs.
    auto earn = [this, ad, reports] {
        if (ad->IsDestroyed())
            return;
        Deliver(ad->Kind(), [this, ad, reports] {
            Note(ad->Kind(), "earned reward");
            if (reports.earned)
                reports.earned(Reward{"reward", 1.0});
        });
    };
    if (script.earnAfterCloseSeconds > 0.0f)
        After(script.earnAfterCloseSeconds, ad.get(), Purpose::Show, earn);
    else
        earn();
}

// --- banners ---

void AdStandIn::SetBannerHidden(BannerView& banner, bool hidden) {
    if (banner.IsDestroyed())
        return;
    // Stored even before a load finishes; LoadSucceeded reads it to decide whether the banner
    // appears.
    banner.hidden_ = hidden;
    banner.visible_ = !hidden && banner.IsLoaded();
    Refresh();
}

void AdStandIn::TapBanner(const std::shared_ptr<BannerView>& banner) {
    if (banner->IsDestroyed() || !banner->IsVisible() || page_ || showing_)
        return;
    const auto script = ScriptOf(AdKind::Banner);
    // The page keeps its own copy of the script, and its shared pointer keeps the banner alive
    // while the page is up.
    page_ = Page{banner, script};
    Refresh();
    Deliver(AdKind::Banner, [this, banner] {
        Note(AdKind::Banner, "opened");
        banner->OnAdFullScreenContentOpened.Raise(banner, NoArgs{});
    });
    // The opened handler may have destroyed the banner, which also takes its page down; no closing
    // timer is wanted then.
    if (!page_ || page_->banner != banner)
        return;
    if (script) {
        if (script->showSeconds > 0.0f)
            After(script->showSeconds, banner.get(), Purpose::Page, [this] { ClosePage(); });
        else
            ClosePage();
    } else if (!PlayerPresent()) {
        After(AdTimeline::kHeadlessCloseSeconds, banner.get(), Purpose::Page, [this] { ClosePage(); });
    }
}

void AdStandIn::ClosePage() {
    if (!page_)
        return;
    // Held locally, because clearing page_ gives up the page's reference while the banner is still
    // needed for the report.
    const std::shared_ptr<BannerView> banner = page_->banner;
    page_.reset();
    Cancel(banner.get(), Purpose::Page);
    Refresh();
    Deliver(AdKind::Banner, [this, banner] {
        Note(AdKind::Banner, "closed");
        banner->OnAdFullScreenContentClosed.Raise(banner, NoArgs{});
    });
}

// --- every kind ---

void AdStandIn::Destroy(AdObject& ad) {
    // Loaders also destroy their ads as the process ends, when no engine world may be left to touch: the cards
    // are only taken down while they are up, which means a world is there.
    const bool cardsUp = view_.IsUp();
    // Marked first, since pending loads, late rewards and the later steps of a report test this
    // flag. No closed report is raised from here.
    ad.destroyed_ = true;
    ad.loaded_ = false;
    // The timers, banners_, page_ and showing_ may hold shared pointers to this ad, so the caller
    // must keep it alive until this call returns.
    Cancel(&ad);
    if (auto* banner = dynamic_cast<BannerView*>(&ad)) {
        banner->visible_ = false;
        std::erase_if(banners_, [banner](const auto& b) { return b.get() == banner; });
        if (page_ && page_->banner.get() == banner)
            page_.reset();
    }
    if (IsShowing(&ad)) {
        showing_.reset();
        // The pause sent at the start of the show still needs its counterpart, though no closed
        // report follows.
        if (cardsUp)
            SendPause(false);
    }
    if (cardsUp)
        Refresh();
}

void AdStandIn::SetAuto(AdKind kind) {
    scripts_.erase(kind);
}

void AdStandIn::SetScripted(AdKind kind, const AdNetwork::Script& script) {
    // A show or page under way keeps the timings and reward choice it copied, but Deliver looks
    // the script up for each report, so a new thread choice takes effect at once.
    scripts_[kind] = script;
}

// Drops waiting callbacks, timers and shows without calling or reporting to them, and sends no
// resume for a paused show. The timer ids simply count on.
void AdStandIn::Reset() {
    view_.Clear();
    // Refresh is not called here, so the hold must be released directly or scene time would stay
    // stopped.
    if (holdsSceneTime_)
        Application::SetSceneTimeHeld(false);
    holdsSceneTime_ = false;
    // The caller becomes the main thread for the checks in Refresh, SendPause and Deliver.
    mainThread_ = std::this_thread::get_id();
    started_ = false;
    starting_ = false;
    holdStart_ = false;
    startFrames_ = 1;
    readyFrame_ = -1;
    initializeCalls_ = 0;
    waitingForStart_.clear();
    iOSPauseOnBackground_ = false;
    configuration_ = RequestConfiguration{};
    scripts_.clear();
    pauseAround_ = false;
    pendingPauses_.clear();
    timers_.clear();
    showing_.reset();
    banners_.clear();
    page_.reset();
    inspectorOpen_ = false;
    inspectorWaiting_.clear();
    std::lock_guard<std::mutex> guard(reportsLock_);
    lastReports_.clear();
    unitIds_.clear();
}

} // namespace engine
