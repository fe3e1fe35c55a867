#pragma once
// The one front through which the game reaches the analytics and remote-configuration services: a persistent
// singleton. Init starts both once (only while FirebaseConfig::IsEnableFireBase is on); each service has a
// readiness flag that goes from false to true once. Events go to the analytics sender only while analytics is
// ready (earlier ones are dropped, not queued) and always write their debug line; the remote values answer 0,
// false and "" until the remote configuration has started. The end of that start raises
// FIRE_BASE_REMOTE_CFG_INIT on the main thread with the success flag.
#include "engine/core/Routine.h"
#include "foundation/SingletonZenda.h"

#include <memory>
#include <string>
#include <string_view>

class AnalyticsControl;
class RemoteConfigControl;

class FirebaseControl : public SingletonZenda<FirebaseControl> {
public:
    FirebaseControl();
    ~FirebaseControl() override;

    bool IsInitAnalytics() const { return _initAnalytics; }
    bool IsInitRemote() const { return _initRemote; }
    bool IsinitDatabase() const { return _initDatabase; }
    // All three; the database flag is never set, so this stays false.
    bool IsInitComplete() const { return _initAnalytics && _initRemote && _initDatabase; }

    // By platform: nothing in the editor; on Android after the analytics service's dependency check (answered on
    // a later frame) reports them available; on iOS at once.
    void Init();
    // Analytics, then remote configuration.
    void InitializeFirebaseComponents();
    // The two starts' completions: "" is success, any other text the failure.
    void InitCallBackAnalytics(const std::string& msg);
    void InitCallBackRemote(const std::string& msg);

    // The game's events (names and senders: AnalyticsControl).
    void EventGameStage(int packNum, int lvNum);
    void EventGameProps(int id);
    void EventGameCollection(int id);
    void EventGameDecorateTag(int id);
    void EventGameHeartBuy(int id);
    void EventVideoRefillEnergy();
    void EventGoldenCoinRefillEnergy();
    void EventGameReliveCostCoin();
    void EventGameReliveWatchAd();
    void EventGameWatchVideoGetCion();
    void EventDailySpinWatchVideo();
    void BreakUpperLimit();
    void EventGameLinkOut();
    void EventGameAdFailLoad();
    void EventGameAdFailShow();
    void EventGameAdFailTimeOut();

    // The remote values once the remote configuration has started, neutral values before.
    int GetRemoteGameVersion() const;
    bool GetBoolGameVideoLink() const;
    std::string GetTestJsonValue() const;

    // A routine that writes a debug line, waits until all three flags are set and writes another. Nothing starts
    // it, and it never ends on its own, since the database flag stays false.
    void StartWaitInitFinish();
    void DestroyWaitInitFinish();

private:
    // The sender while analytics is ready, else null (the event is dropped).
    AnalyticsControl* ReadySender() const;
    // Sends through `send` while analytics is ready, then writes the debug line ("{0}" is the id) in any case.
    void Forward(void (AnalyticsControl::*send)(), std::string_view line);
    void Forward(void (AnalyticsControl::*send)(int), int id, std::string_view lineFormat);
    // The client while remote configuration is ready, else null (the getters answer neutral values).
    const RemoteConfigControl* ReadyRemote() const;
    engine::Routine WaitInitFinish();

    std::unique_ptr<AnalyticsControl> _analyticsControl;
    std::unique_ptr<RemoteConfigControl> _remoteConfigControl;
    bool _initAnalytics = false;
    bool _initRemote = false;
    bool _initDatabase = false;
    engine::Coroutine _corWaitInitFinish;
};
