/*
 * Takes one app-open ad through load, show and replacement. RequestLoadAdBackground starts a load
 * whose result reaches AdLoadCallback; a later ShowAppPauseAd binds the ad's handlers and shows
 * it, and its dismissal or failed presentation destroys it and requests the next. While the loader
 * lives, a held ad is given up through DestroyAd, which keeps the bound handlers and _isInitEvent
 * in step with _appOpenAd.
 */
#include "platform/VAZizAdLoadAppOpen.h"

#include <optional>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/text/WallClock.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaDebuger.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"

namespace GoogleMobAds {

VAZizAdLoadAppOpen::VAZizAdLoadAppOpen() : VAZizAdLoadBase(false) {}

VAZizAdLoadAppOpen::~VAZizAdLoadAppOpen() {
    // No report may reach a loader that is gone. Only the handlers are unbound: the service itself may be gone
    // already when the process ends.
    if (_appOpenAd)
        UnRegisterEvent();
}

void VAZizAdLoadAppOpen::Init() {
    // The base Init clears _isLoading and the failure count, so running it again at every public
    // call would forget a load still under way.
    if (_isInit)
        return;
    VAZizAdLoadBase::Init("前后台切换广告", "AppOpen");
}

void VAZizAdLoadAppOpen::ShowAppPauseAd() {
    Init();
    // The load under way will fill _appOpenAd itself. RequestLoadAdBackground does not test
    // _isLoading, so going on from here would start a parallel load.
    if (_isLoading)
        return;
    if (_appOpenAd) {
        if (IsInTime()) {
            // A shown ad not yet dismissed keeps a second show from starting.
            if (_isAdLoadFeedback) {
                // Handlers are bound at show time, and before Show, so that no report of the
                // presentation is missed.
                RegisterEvent();
                _appOpenAd->Show();
                _isAdLoadFeedback = false;
            }
            return;
        }
        DestroyAd();
        _isLoading = false;
        _curtLoadFailuresTimes = 0;
    }
    // The ad loaded now shows at a later return, not at this one.
    RequestLoadAdBackground();
}

void VAZizAdLoadAppOpen::RequestLoadAdBackground() {
    Init();
    if (!IsInitAd(false) || !VAZizAdConfig::IsEnableAds())
        return;
    // Offline, a held ad is dropped too, with no message and no retry scheduled; the next call
    // starts over.
    if (!IsNetConnect()) {
        DestroyAd();
        _isLoading = false;
        _curtLoadFailuresTimes = 0;
        return;
    }
    VAZizAdControl* control = VAZizAdControl::Instance();
    // The completion may come from any thread, even after this loader is gone: it touches nothing of the loader
    // there and hands the result to the main thread, where it is handled only while the loader lives.
    std::weak_ptr<engine::ObjectSlot> life = Token().Slot();
    engine::AppOpenAd::Load(
        control->GetAdUnitId(GoogleMobAdType::AppOpen), engine::ScreenOrientation::Portrait,
        control->CreateAdRequest(GoogleMobAdType::AppOpen),
        [this, life](std::shared_ptr<engine::AppOpenAd> ad, const engine::AdErrorArgs* error) {
            // Copied by value, so the posted work does not depend on the error pointer staying
            // valid after the completion returns.
            std::optional<engine::AdErrorArgs> failure = error ? std::optional(*error) : std::nullopt;
            engine::MainThreadQueue::Post([this, life, ad = std::move(ad), failure = std::move(failure)] {
                const auto slot = life.lock();
                if (slot && slot->alive)
                    AdLoadCallback(ad, failure ? &*failure : nullptr);
            });
        });
    _isLoading = true;
}

// Counts fractional hours: an ad loaded at 10:00 UTC is in time at 13:59 (about 3.98 < 4) and
// expired at 14:00, since 4 < 4 is false. The answer means something only while an ad is held, so
// ShowAppPauseAd tests that first.
bool VAZizAdLoadAppOpen::IsInTime() const {
    return (engine::WallClock::UtcNow() - _loadTime).TotalHours() < _expiredTime;
}

void VAZizAdLoadAppOpen::AdLoadCallback(const std::shared_ptr<engine::AppOpenAd>& ad,
                                        const engine::AdErrorArgs* error) {
    // The base handler reports the error; Close then drops even an older ad still held and clears
    // _isLoading, so the next return may load again.
    if (error != nullptr || !ad) {
        VAZizAdLoadBase::HandleOnAdFailedToLoadNormal(ad, error);
        Close();
        return;
    }
    if (_appOpenAd && _appOpenAd != ad)
        DestroyAd(); // never two ads held: the newer one replaces the older
    _isLoading = false;
    _appOpenAd = ad;
    _loadTime = engine::WallClock::UtcNow();
}

// _isInitEvent limits binding to once per held ad, and UnRegisterEvent resets it so the next ad
// gets handlers of its own. _appOpenAd must not be null here.
void VAZizAdLoadAppOpen::RegisterEvent() {
    if (_isInitEvent)
        return;
    _isInitEvent = true;
    _appOpenAd->OnAdDidPresentFullScreenContent.Bind([this](const engine::AdSender& sender, const engine::NoArgs&) {
        HandleOnAdDidPresentFullScreenContent(sender);
    });
    _appOpenAd->OnAdDidDismissFullScreenContent.Bind([this](const engine::AdSender& sender, const engine::NoArgs&) {
        HandleOnAdDidDismissFullScreenContent(sender);
    });
    _appOpenAd->OnAdFailedToPresentFullScreenContent.Bind(
        [this](const engine::AdSender& sender, const engine::AdErrorArgs& args) {
            HandleOnAdFailedToPresentFullScreenContent(sender, args);
        });
    _appOpenAd->OnAdDidRecordImpression.Bind(
        [this](const engine::AdSender& sender, const engine::NoArgs&) { HandleOnAdDidRecordImpression(sender); });
    _appOpenAd->OnAdPaid.Bind(
        [this](const engine::AdSender& sender, const engine::AdValueArgs& args) { HandleOnAppOpenPaid(sender, args); });
}

void VAZizAdLoadAppOpen::UnRegisterEvent() {
    _isInitEvent = false;
    _appOpenAd->OnAdDidPresentFullScreenContent.Unbind();
    _appOpenAd->OnAdDidDismissFullScreenContent.Unbind();
    _appOpenAd->OnAdFailedToPresentFullScreenContent.Unbind();
    _appOpenAd->OnAdDidRecordImpression.Unbind();
    _appOpenAd->OnAdPaid.Unbind();
}

void VAZizAdLoadAppOpen::DestroyAd() {
    if (!_appOpenAd)
        return;
    // Unbound before Destroy, so nothing the ad raises while going away reaches this loader.
    // Clearing _appOpenAd afterwards makes IsHeld reject reports already queued.
    UnRegisterEvent();
    _appOpenAd->Destroy();
    _appOpenAd = nullptr;
}

void VAZizAdLoadAppOpen::Close() {
    DestroyAd();
    _isLoading = false;
    _curtLoadFailuresTimes = 0;
}

void VAZizAdLoadAppOpen::ReleaseLoadingStatus() {
    _isLoading = false;
    _curtLoadFailuresTimes = 0;
}

// Compares object identity, so a report queued before its ad was destroyed or replaced is
// recognised as stale.
bool VAZizAdLoadAppOpen::IsHeld(const engine::AdSender& sender) const {
    if (_appOpenAd && sender.get() == static_cast<const engine::AdObject*>(_appOpenAd.get()))
        return true;
    AppConfig::LogNor("LoadBase：" + _adNameCh + " dropped a report of an ad it no longer holds");
    return false;
}

void VAZizAdLoadAppOpen::HandleOnAdDidPresentFullScreenContent(const engine::AdSender& sender) {
    const engine::NoArgs report;
    OnMain<engine::NoArgs>(sender, &report, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        VAZizAdLoadBase::HandleOnAdLoaded(s, a);
    });
}

void VAZizAdLoadAppOpen::HandleOnAdDidDismissFullScreenContent(const engine::AdSender& sender) {
    const engine::NoArgs report;
    OnMain<engine::NoArgs>(sender, &report, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        // Lets ShowAppPauseAd show again; left false, the next loaded ad would not be presented.
        _isAdLoadFeedback = true;
        VAZizAdLoadBase::HandleOnAdClosed(s, a);
        // Close has to precede the request: run after it, it would clear the _isLoading just set
        // for the new load.
        Close();
        RequestLoadAdBackground();
    });
}

void VAZizAdLoadAppOpen::HandleOnAdFailedToPresentFullScreenContent(const engine::AdSender& sender,
                                                                    const engine::AdErrorArgs& args) {
    OnMain<engine::AdErrorArgs>(sender, &args, [this](const engine::AdSender& s, const engine::AdErrorArgs* a) {
        _isAdLoadFeedback = true;
        VAZizAdLoadBase::HandleOnAdFailedToShow(s, a);
        Close();
        RequestLoadAdBackground();
    });
}

void VAZizAdLoadAppOpen::HandleOnAdDidRecordImpression(const engine::AdSender& sender) {
    // The work only writes a log line and ignores its arguments, so null is passed for them.
    OnMain<engine::NoArgs>(sender, nullptr, [this](const engine::AdSender&, const engine::NoArgs*) {
        ZendaDebuger::Debuger::Log(_adNameCh + " 记录了一次展示。");
    });
}

void VAZizAdLoadAppOpen::HandleOnAppOpenPaid(const engine::AdSender& sender, const engine::AdValueArgs& args) {
    OnMain<engine::AdValueArgs>(sender, &args, [this](const engine::AdSender& s, const engine::AdValueArgs* a) {
        VAZizAdLoadBase::HandleOnPaidEvent(s, a);
    });
}

} // namespace GoogleMobAds
