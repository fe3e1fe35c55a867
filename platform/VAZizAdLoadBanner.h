#pragma once
// The banner loader, one per process (SingletonBase<VAZizAdLoadBanner>::Instance). The manager asks for the
// banner once, at the bottom of the screen, when the service has started; it then stays for the run. A failed
// load, an offline request (the network box instead) or the player's return from the page a tap on the banner
// opened ends banners for the run: nothing asks again. The first load result, whatever it is (the banner not
// wanted included, but not an offline request), is announced once per run as MOB_AD_BANNER_LOAD.
//
// Every report of the banner view is handed to the main thread first; a report of a view the loader no longer
// holds is dropped there.
#include <memory>

#include "engine/services/AdNetwork.h"
#include "foundation/SingletonBase.h"
#include "platform/VAZizAdLoadBase.h"

namespace GoogleMobAds {

class VAZizAdLoadBanner : public VAZizAdLoadBase, public SingletonBase<VAZizAdLoadBanner> {
public:
    // How the banner was last put away.
    enum class CloseType {
        None = 0,
        Hide = 1,
        Destory = 2,
    };

    VAZizAdLoadBanner();
    ~VAZizAdLoadBanner() override;

    using VAZizAdLoadBase::Init;
    // Sets the display names once; every public operation calls it first.
    void Init();

    void ShowMobAd(engine::AdPosition adPos);
    // Puts a loaded banner away for good; nothing happens while none is loaded.
    void CloseDestroy();
    // Hides a loaded banner; the next ShowMobAd shows it again.
    void CloseHide();
    // Announces the first load result once per run.
    void SendLoadedFirst();
    void DestroyAd();

    void HandleOnAdFailedToLoadNormal(const engine::AdSender& sender, const engine::AdErrorArgs* args) override;
    void HandleOnAdClosed(const engine::AdSender& sender, const engine::NoArgs* args) override;
    void HandleOnAdLoaded(const engine::AdSender& sender, const engine::NoArgs* args) override;
    void HandleOnAdOpening(const engine::AdSender& sender, const engine::NoArgs* args) override;
    void HandleOnPaidEvent(const engine::AdSender& sender, const engine::AdValueArgs* args) override;

    const std::shared_ptr<engine::BannerView>& BannerView() const { return _bannerView; }
    bool LoadComplete() const { return _loadComplete; }
    bool IsAlreadyLoaded() const { return _isAlreadyLoaded; }
    CloseType GetCloseType() const { return _closeType; }

private:
    void RegisterEvent();
    void UnRegisterEvent();
    // Whether `sender` is the banner held now; a report of another one is logged and dropped.
    bool IsHeld(const engine::AdSender& sender) const override;

    std::shared_ptr<engine::BannerView> _bannerView;
    bool _isAlreadyLoaded = false;
    bool _loadComplete = false;
    bool _isLoadedFirst = false;
    CloseType _closeType = CloseType::None;
};

} // namespace GoogleMobAds
