#pragma once
// The app-open loader, one per process (SingletonBase<VAZizAdLoadAppOpen>::Instance). It keeps one app-open ad
// ready and shows it when the app comes back to the foreground (the manager decides when that may be). A loaded
// ad is usable for 4 hours by the wall clock (UTC); an older one is thrown away at a return and a new one loads,
// to be shown at a later return. After each shown ad the next one loads at once; a failed load leaves nothing
// held, and the next return loads again. It has no show request of its own and takes no caller's action.
//
// The load's completion and every report of the ad are handed to the main thread first; a report of an ad the
// loader no longer holds is dropped there.
#include <memory>

#include "engine/services/AdNetwork.h"
#include "engine/text/DateTime.h"
#include "foundation/SingletonBase.h"
#include "platform/VAZizAdLoadBase.h"

namespace GoogleMobAds {

class VAZizAdLoadAppOpen : public VAZizAdLoadBase, public SingletonBase<VAZizAdLoadAppOpen> {
public:
    VAZizAdLoadAppOpen();
    ~VAZizAdLoadAppOpen() override;

    using VAZizAdLoadBase::Init;
    // Sets the display names once; every public operation calls it first.
    void Init();

    // On a return to the foreground: shows the held ad while it is in time, else starts a load.
    void ShowAppPauseAd();
    void RequestLoadAdBackground();
    // Whether the held ad loaded less than 4 hours ago.
    bool IsInTime() const;
    // The result of a load, on the main thread: the ad, or the load error (an ad missing without one counts as a
    // failed load too).
    void AdLoadCallback(const std::shared_ptr<engine::AppOpenAd>& ad, const engine::AdErrorArgs* error);
    void DestroyAd();
    // Drops the held ad and ends any load; the gate and the loading window are not the loader's.
    void Close();
    void ReleaseLoadingStatus();

    const std::shared_ptr<engine::AppOpenAd>& AppOpenAd() const { return _appOpenAd; }
    // Whether no shown ad is still waiting to be dismissed.
    bool IsAdLoadFeedback() const { return _isAdLoadFeedback; }

private:
    void RegisterEvent();
    void UnRegisterEvent();
    // Whether `sender` is the ad held now; a report of another one is logged and dropped.
    bool IsHeld(const engine::AdSender& sender) const override;

    void HandleOnAdDidPresentFullScreenContent(const engine::AdSender& sender);
    void HandleOnAdDidDismissFullScreenContent(const engine::AdSender& sender);
    void HandleOnAdFailedToPresentFullScreenContent(const engine::AdSender& sender, const engine::AdErrorArgs& args);
    void HandleOnAdDidRecordImpression(const engine::AdSender& sender);
    void HandleOnAppOpenPaid(const engine::AdSender& sender, const engine::AdValueArgs& args);

    std::shared_ptr<engine::AppOpenAd> _appOpenAd;
    engine::DateTime _loadTime;
    bool _isInitEvent = false;
    bool _isAdLoadFeedback = true;
    static constexpr int _expiredTime = 4; // hours a loaded ad stays usable
};

} // namespace GoogleMobAds
