/*
 * Starts the analytics and remote-configuration clients and stands between them and the game. Init
 * picks the start by platform and leads to InitializeFirebaseComponents, whose two completions set
 * the readiness flags. Each event then passes through ReadySender and each remote value through
 * ReadyRemote, which hand out a client only once its flag is set. The clients exist before they
 * are ready, so code added here must go through these two and not test the pointers.
 */
#include "platform/FirebaseControl.h"

#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "engine/services/Analytics.h"
#include "engine/text/TextFormat.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "platform/AnalyticsControl.h"
#include "platform/FirebaseConfig.h"
#include "platform/PlatformControl.h"
#include "platform/RemoteConfigControl.h"
#include "scene_framework/pages/UIDFloatingMsg.h"

// Constructor and destructor are defined here because destroying the unique_ptr members needs the
// complete client types, which the header only forward-declares.
FirebaseControl::FirebaseControl() = default;

FirebaseControl::~FirebaseControl() = default;

void FirebaseControl::Init() {
    // With the switch off neither client is made and both flags stay false, so events only write
    // their debug lines.
    if (!FirebaseConfig::IsEnableFireBase())
        return;
    // Made before the platform is looked at, so in the editor both clients exist but never become
    // ready through Init.
    _analyticsControl = std::make_unique<AnalyticsControl>();
    _remoteConfigControl = std::make_unique<RemoteConfigControl>();
    switch (PlatformControl::CurrentPlatformType()) {
    case PlatformType::EDITOR:
        AppConfig::LogNor("编辑器下不使用 Firebase");
        return;
    case PlatformType::ANDROID: {
        engine::Ref<FirebaseControl> self(this);
        // The answer comes on the main thread at a later frame; the facade may be gone by then.
        engine::Analytics::CheckAndFixDependencies([self](engine::DependencyStatus status) {
            FirebaseControl* control = self.Get();
            if (control == nullptr)
                return;
            if (status == engine::DependencyStatus::Available) {
                control->InitializeFirebaseComponents();
                return;
            }
            // Neither service is started on this path: the flags stay false, events go on being
            // dropped and no FIRE_BASE_REMOTE_CFG_INIT follows from it.
            AppConfig::LogError(
                engine::TextFormat::Format("Android版Firebase Zenda SDK谷歌服务不可用：dependencyStatus{0}",
                                           engine::DependencyStatusName(status)));
        });
        return;
    }
    case PlatformType::IOS:
        InitializeFirebaseComponents();
        return;
    case PlatformType::NONE:
        // A device of no known kind has neither service.
        return;
    }
}

void FirebaseControl::InitializeFirebaseComponents() {
    // Init has already made both clients; the checks let this public method also be called by
    // itself, and keep existing clients when it is.
    if (!_analyticsControl)
        _analyticsControl = std::make_unique<AnalyticsControl>();
    if (!_remoteConfigControl)
        _remoteConfigControl = std::make_unique<RemoteConfigControl>();
    // A plain `this` is enough here, because AnalyticsControl::Init calls back before it returns
    // and does not store the function.
    _analyticsControl->Init([this](const std::string& msg) { InitCallBackAnalytics(msg); });
    // The remote answer goes through a Ref instead, so one that arrives after the facade is
    // destroyed is ignored.
    engine::Ref<FirebaseControl> self(this);
    _remoteConfigControl->Init([self](const std::string& msg) {
        if (FirebaseControl* control = self.Get())
            control->InitCallBackRemote(msg);
    });
}

void FirebaseControl::InitCallBackAnalytics(const std::string& msg) {
    if (msg.empty()) {
        _initAnalytics = true;
        return;
    }
    // A failure is put on screen and leaves the flag false, so events stay dropped; the remote
    // counterpart below only logs its failure.
    UIDFloatingMsg::Show(msg);
}

void FirebaseControl::InitCallBackRemote(const std::string& msg) {
    const bool success = msg.empty();
    if (success)
        _initRemote = true;
    else
        AppConfig::LogError("远程数据信息：" + msg);
    // Raised after the flag is set, so a listener that asks for a remote value inside its handler
    // already gets the client's answer. It is raised on failure too, with false, so whoever waits
    // for the end of the start can go on.
    EventManager::DispatchEvent(EventKey::FIRE_BASE_REMOTE_CFG_INIT, engine::Variant(success));
}

void FirebaseControl::Forward(void (AnalyticsControl::*send)(), std::string_view line) {
    if (AnalyticsControl* sender = ReadySender())
        (sender->*send)();
    AppConfig::LogTog(line);
}

// The id is used twice, for the event and for the debug line: EventGameProps(2) sends
// "playing_item_usenums_2" and logs "FireBase 道具使用2:".
void FirebaseControl::Forward(void (AnalyticsControl::*send)(int), int id, std::string_view lineFormat) {
    if (AnalyticsControl* sender = ReadySender())
        (sender->*send)(id);
    AppConfig::LogTog(engine::TextFormat::Format(lineFormat, id));
}

void FirebaseControl::EventGameStage(int packNum, int lvNum) {
    // Does not use Forward, whose senders take at most one number. The debug line is written even
    // when AnalyticsControl filters the event out: pack 2, level 5 logs 5 and sends nothing.
    if (AnalyticsControl* sender = ReadySender())
        sender->EventGameStage(packNum, lvNum);
    AppConfig::LogTog(engine::TextFormat::Format("FireBase 通关关卡:{0}", lvNum));
}

void FirebaseControl::EventGameProps(int id) {
    Forward(&AnalyticsControl::EventGameProps, id, "FireBase 道具使用{0}:");
}

void FirebaseControl::EventGameCollection(int id) {
    Forward(&AnalyticsControl::EventGameCollection, id, "FireBase 收集完成{0}:");
}

void FirebaseControl::EventGameDecorateTag(int id) {
    Forward(&AnalyticsControl::EventGameDecorateTag, id, "FireBase 装饰{0}:");
}

void FirebaseControl::EventGameHeartBuy(int id) {
    Forward(&AnalyticsControl::EventGameHeartBuy, id, "FireBase 购买体力{0}:");
}

void FirebaseControl::EventVideoRefillEnergy() {
    Forward(&AnalyticsControl::EventVideoRefillEnergy, "FireBase 看视频获得体力");
}

void FirebaseControl::EventGoldenCoinRefillEnergy() {
    Forward(&AnalyticsControl::EventGoldenCoinRefillEnergy, "FireBase 金币获得体力");
}

void FirebaseControl::EventGameReliveCostCoin() {
    Forward(&AnalyticsControl::EventGameReliveCostCoin, "FireBase 消耗金币复活");
}

void FirebaseControl::EventGameReliveWatchAd() {
    Forward(&AnalyticsControl::EventGameReliveWatchAd, "FireBase 看视频复活");
}

void FirebaseControl::EventGameWatchVideoGetCion() {
    Forward(&AnalyticsControl::EventGameWatchVideoGetCion, "FireBase 看视频获取金币");
}

void FirebaseControl::EventDailySpinWatchVideo() {
    Forward(&AnalyticsControl::EventDailySpinWatchVideo, "FireBase DailySpin");
}

void FirebaseControl::BreakUpperLimit() {
    Forward(&AnalyticsControl::BreakUpperLimit, "FireBase 体力上限");
}

void FirebaseControl::EventGameLinkOut() {
    Forward(&AnalyticsControl::EventGameLinkOut, "互导点击人数");
}

void FirebaseControl::EventGameAdFailLoad() {
    Forward(&AnalyticsControl::EventGameAdFailLoad, "广告加载失败");
}

void FirebaseControl::EventGameAdFailShow() {
    Forward(&AnalyticsControl::EventGameAdFailShow, "广告展示失败");
}

void FirebaseControl::EventGameAdFailTimeOut() {
    Forward(&AnalyticsControl::EventGameAdFailTimeOut, "广告展示超时");
}

AnalyticsControl* FirebaseControl::ReadySender() const {
    // Tests the flag and not the pointer, since the sender is created before analytics has
    // answered.
    return _initAnalytics ? _analyticsControl.get() : nullptr;
}

const RemoteConfigControl* FirebaseControl::ReadyRemote() const {
    return _initRemote ? _remoteConfigControl.get() : nullptr;
}

int FirebaseControl::GetRemoteGameVersion() const {
    const RemoteConfigControl* remote = ReadyRemote();
    // A 0 can mean "not started" as well as a configured 0; IsInitRemote tells the two apart.
    return remote != nullptr ? remote->GetGameVersion() : 0;
}

bool FirebaseControl::GetBoolGameVideoLink() const {
    const RemoteConfigControl* remote = ReadyRemote();
    // The null test must come first: it stops the evaluation before the client is used.
    return remote != nullptr && remote->GetBoolGameVideoLink();
}

std::string FirebaseControl::GetTestJsonValue() const {
    const RemoteConfigControl* remote = ReadyRemote();
    return remote != nullptr ? remote->GetTestJsonValue() : std::string();
}

void FirebaseControl::StartWaitInitFinish() {
    // Stops an earlier wait first, so at most one runs and the stored handle belongs to it.
    DestroyWaitInitFinish();
    _corWaitInitFinish = StartCoroutine(WaitInitFinish());
}

void FirebaseControl::DestroyWaitInitFinish() {
    if (_corWaitInitFinish.IsValid())
        StopCoroutine(_corWaitInitFinish);
    // Replaces the stopped handle with an empty one, so a later call does not act on the old
    // routine.
    _corWaitInitFinish = engine::Coroutine();
}

engine::Routine FirebaseControl::WaitInitFinish() {
    AppConfig::LogTog("Firebase 实例化开始");
    // The flags are read afresh at each poll, so the order in which they are set does not matter.
    co_await engine::WaitUntil([this] { return _initAnalytics && _initDatabase && _initRemote; });
    AppConfig::LogTog("Firebase 实例化开始全部完毕");
}
