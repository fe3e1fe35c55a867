#include "engine/services/AdNetwork.h"

#include <algorithm>

#include "engine/services/AdStandIn.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// One table serves both directions, so a name and its position cannot drift apart. The size is
// fixed: a new position needs its row and a larger count, and a count raised without a row would
// add an entry of Top with an empty name.
constexpr std::array<std::pair<AdPosition, std::string_view>, 7> kPositionNames{{
    {AdPosition::Top, "top"},
    {AdPosition::Bottom, "bottom"},
    {AdPosition::TopLeft, "top_left"},
    {AdPosition::TopRight, "top_right"},
    {AdPosition::BottomLeft, "bottom_left"},
    {AdPosition::BottomRight, "bottom_right"},
    {AdPosition::Center, "center"},
}};

// The stand-in, with its frame step running in the present engine world (an engine reset drops it).
AdStandIn& StandIn() {
    // The hook is ensured at every access rather than once, because a reset may have come between
    // two calls.
    AdStandIn& standIn = AdStandIn::Get();
    standIn.EnsureHook();
    return standIn;
}

// Needs an ad that a shared pointer already owns; otherwise shared_from_this throws
// std::bad_weak_ptr. For the same reason it cannot be used in a constructor. The static cast holds
// because T is the class of the calling member function.
template <class T> std::shared_ptr<T> Self(T* ad) {
    return std::static_pointer_cast<T>(ad->shared_from_this());
}

} // namespace

// There is no default case, so a compiler can warn when a new kind lacks a name; the empty result
// is left for values outside the enum. The inspector card also builds its object names from these.
std::string_view AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "Banner";
    case AdKind::Interstitial:
        return "Interstitial";
    case AdKind::RewardedInterstitial:
        return "RewardedInterstitial";
    case AdKind::Rewarded:
        return "Rewarded";
    case AdKind::AppOpen:
        return "AppOpen";
    }
    return "";
}

std::string_view AdPositionName(AdPosition position) {
    for (const auto& [value, name] : kPositionNames) {
        if (value == position)
            return name;
    }
    return "";
}

// The match is exact and case-sensitive: "top_left" is found, while "Top_Left" or an empty name
// gives nullopt.
std::optional<AdPosition> AdPositionFromName(std::string_view name) {
    for (const auto& [value, known] : kPositionNames) {
        if (known == name)
            return value;
    }
    return std::nullopt;
}

AdSize AdSize::AnchoredAdaptivePortrait(int width) {
    // Design pixels at the design camera's scale: it keeps the design's width on narrow screens and its height on
    // wide ones.
    const double scale = std::min(static_cast<double>(width) / Screen::kDesignWidth,
                                  static_cast<double>(Screen::height()) / Screen::kDesignHeight);
    // At 1080 x 2400 the scale is min(1.5, 1.875) = 1.5 and the strip is 150 high; at 1920 x 1080
    // it is min(2.67, 0.84) and the strip is 84 high. The width is passed through unscaled.
    const int height = static_cast<int>(std::lround(kBannerHeightDesign * scale));
    return {width, height};
}

// --- ad objects ---

namespace {

// The stand-in learns of each ad object as it is made (the inspector shows the last unit id of each kind).
template <class T> std::shared_ptr<T> Registered(std::shared_ptr<T> ad) {
    // Comes before any load, since the factories and the static Load functions pass each new ad
    // through here first.
    StandIn().Created(*ad);
    return ad;
}

// Interstitial and rewarded ads report a load as loaded or failed to load.
template <class T> AdStandIn::LoadReports LoadReportsOf(const std::shared_ptr<T>& self) {
    return {[self] { self->OnAdLoaded.Raise(self, NoArgs{}); },
            [self](const AdErrorArgs& error) { self->OnAdFailedToLoad.Raise(self, error); }};
}

// Rewarded interstitial and app-open loads end in their completion, with the ad or the error.
template <class T, class Completion>
AdStandIn::LoadReports CompletionReports(const std::shared_ptr<T>& ad, const Completion& completion) {
    // The success closure holds the ad, which the caller has not seen yet; without that the ad
    // could be gone before its completion. On failure the completion gets a null ad and a pointer
    // to the error that is good only during the call, so a handler that wants it later must copy
    // it.
    return {[ad, completion] {
                if (completion)
                    completion(ad, nullptr);
            },
            [completion](const AdErrorArgs& error) {
                if (completion)
                    completion(nullptr, &error);
            }};
}

// Interstitial and rewarded ads report opening, closed and failed to show.
template <class T> AdStandIn::ShowReports OpeningReportsOf(const std::shared_ptr<T>& self) {
    // The report names stay at their defaults here. The earned closure is left unset for
    // RewardedAd::Show to add.
    AdStandIn::ShowReports reports;
    reports.opened = [self] { self->OnAdOpening.Raise(self, NoArgs{}); };
    reports.closed = [self] { self->OnAdClosed.Raise(self, NoArgs{}); };
    reports.failed = [self](const AdErrorArgs& error) { self->OnAdFailedToShow.Raise(self, error); };
    return reports;
}

// Rewarded interstitial and app-open ads report presented, dismissed and failed to present.
template <class T> AdStandIn::ShowReports PresentingReportsOf(const std::shared_ptr<T>& self) {
    // The names are set because this family words its last report differently, for example
    // "presented" where the others say "opening".
    AdStandIn::ShowReports reports;
    reports.openedName = "presented";
    reports.closedName = "dismissed";
    reports.failedName = "failed to present";
    reports.opened = [self] { self->OnAdDidPresentFullScreenContent.Raise(self, NoArgs{}); };
    reports.closed = [self] { self->OnAdDidDismissFullScreenContent.Raise(self, NoArgs{}); };
    reports.failed = [self](const AdErrorArgs& error) {
        self->OnAdFailedToPresentFullScreenContent.Raise(self, error);
    };
    return reports;
}

} // namespace

void AdObject::Destroy() {
    // Without the frame step: this may run as the process ends, after the engine is gone.
    AdStandIn::Get().Destroy(*this);
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : AdObject(AdKind::Banner, std::move(unitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
    // Uses new because the constructor is private and std::make_shared could not reach it. The
    // private constructor in turn makes sure that each banner has a shared owner, which Self
    // relies on.
    return Registered(std::shared_ptr<BannerView>(new BannerView(std::move(unitId), size, position)));
}

// The request is accepted to match the service's signature, but its content is not used; the same
// goes for the other loads.
void BannerView::LoadAd(const AdRequest&) {
    auto self = Self(this);
    StandIn().Load(self, {[self] { self->OnBannerAdLoaded.Raise(self, NoArgs{}); },
                          [self](const AdErrorArgs& error) { self->OnBannerAdLoadFailed.Raise(self, error); }});
}

void BannerView::Hide() {
    // Show is the same call with false. Hiding is kept apart from loading: a strip is on the
    // screen only when its banner is both loaded and not hidden.
    StandIn().SetBannerHidden(*this, true);
}

void BannerView::Show() {
    StandIn().SetBannerHidden(*this, false);
}

InterstitialAd::InterstitialAd(std::string unitId) : AdObject(AdKind::Interstitial, std::move(unitId)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
    return Registered(std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId))));
}

void InterstitialAd::LoadAd(const AdRequest&) {
    StandIn().Load(Self(this), LoadReportsOf(Self(this)));
}

void InterstitialAd::Show() {
    StandIn().Show(Self(this), OpeningReportsOf(Self(this)));
}

RewardedAd::RewardedAd(std::string unitId) : AdObject(AdKind::Rewarded, std::move(unitId)) {}

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
    return Registered(std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId))));
}

void RewardedAd::LoadAd(const AdRequest&) {
    StandIn().Load(Self(this), LoadReportsOf(Self(this)));
}

void RewardedAd::Show() {
    auto self = Self(this);
    AdStandIn::ShowReports reports = OpeningReportsOf(self);
    // Has to be in the bundle before Show is called, since a scripted show may raise its reports
    // before the call returns.
    reports.earned = [self](const Reward& reward) { self->OnUserEarnedReward.Raise(self, reward); };
    StandIn().Show(self, std::move(reports));
}

RewardedInterstitialAd::RewardedInterstitialAd(std::string unitId)
    : AdObject(AdKind::RewardedInterstitial, std::move(unitId)) {}

// The caller first gets hold of the ad through the completion, which may run before Load returns.
// Code after the call must not assume that it is still waiting.
void RewardedInterstitialAd::Load(std::string unitId, const AdRequest&, LoadCompletion completion) {
    auto ad = Registered(std::shared_ptr<RewardedInterstitialAd>(new RewardedInterstitialAd(std::move(unitId))));
    StandIn().Load(ad, CompletionReports(ad, completion));
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
    auto self = Self(this);
    AdStandIn::ShowReports reports = PresentingReportsOf(self);
    // The reward handler belongs to this one show, not to a bound report. It is wrapped so that an
    // empty function is skipped; calling one would throw std::bad_function_call.
    reports.earned = [earned = std::move(onUserEarnedReward)](const Reward& reward) {
        if (earned)
            earned(reward);
    };
    StandIn().Show(self, std::move(reports));
}

AppOpenAd::AppOpenAd(std::string unitId) : AdObject(AdKind::AppOpen, std::move(unitId)) {}

// The orientation is ignored along with the request; the ad is made from the unit id alone.
void AppOpenAd::Load(std::string unitId, ScreenOrientation, const AdRequest&, LoadCompletion completion) {
    auto ad = Registered(std::shared_ptr<AppOpenAd>(new AppOpenAd(std::move(unitId))));
    StandIn().Load(ad, CompletionReports(ad, completion));
}

void AppOpenAd::Show() {
    auto self = Self(this);
    AdStandIn::ShowReports reports = PresentingReportsOf(self);
    // Only app-open ads add an impression closure; the other kinds have no such report member.
    reports.impression = [self] { self->OnAdDidRecordImpression.Raise(self, NoArgs{}); };
    StandIn().Show(self, std::move(reports));
}

// --- the service ---

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    StandIn().Initialize(std::move(onComplete));
}

bool AdNetwork::IsInitialized() {
    // Even a plain query goes through StandIn(), so it also puts the frame step back if a reset
    // has dropped it.
    return StandIn().IsInitialized();
}

int AdNetwork::initializeCalls() {
    return StandIn().initializeCalls();
}

void AdNetwork::SetiOSAppPauseOnBackground(bool pause) {
    StandIn().SetiOSAppPauseOnBackground(pause);
}

bool AdNetwork::iOSAppPauseOnBackground() {
    return StandIn().iOSAppPauseOnBackground();
}

void AdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    StandIn().SetRequestConfiguration(configuration);
}

RequestConfiguration AdNetwork::GetRequestConfiguration() {
    return StandIn().GetRequestConfiguration();
}

void AdNetwork::OpenAdInspector(std::function<void(const AdError* error)> onClosed) {
    StandIn().OpenInspector(std::move(onClosed));
}

void AdNetwork::SetAuto(AdKind kind) {
    StandIn().SetAuto(kind);
}

void AdNetwork::SetScripted(AdKind kind, const Script& script) {
    StandIn().SetScripted(kind, script);
}

void AdNetwork::SetStartFrames(int frames) {
    StandIn().SetStartFrames(frames);
}

// To hold a start, set this before Initialize; the start frames then count from ReleaseStart,
// however long the hold lasted.
void AdNetwork::SetHoldStart(bool hold) {
    StandIn().SetHoldStart(hold);
}

void AdNetwork::ReleaseStart() {
    StandIn().ReleaseStart();
}

void AdNetwork::SetPauseAroundFullScreenAds(bool pause) {
    StandIn().SetPauseAroundFullScreenAds(pause);
}

bool AdNetwork::IsFullScreenAdShowing() {
    return StandIn().IsFullScreenAdShowing();
}

// Returns a copy, so the caller's text does not change when the next report comes in.
std::string AdNetwork::LastReport(AdKind kind) {
    return StandIn().LastReport(kind);
}

void AdNetwork::Reset() {
    StandIn().Reset();
}

} // namespace engine
