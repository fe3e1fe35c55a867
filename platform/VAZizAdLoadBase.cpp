/*
 * Holds what the ad loaders share: the callback slots for an attempt's outcomes, the checks before
 * a show or preload, the loading window, and delayed or posted work that must not outlive the
 * loader. A show request passes AcceptShowRequest, then BeginShowAttempt adopts its staged
 * callbacks and closes the app-open gate. The handler of the outcome runs the matching callback
 * and drops the others, and ReleaseShowAttempt frees the loader for the next request.
 */
#include "platform/VAZizAdLoadBase.h"

#include <memory>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Variant.h"
#include "engine/log/Log.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaCoroutine.h"
#include "platform/FirebaseControl.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDFloatingMsg.h"
#include "scene_framework/pages/UIDLoading.h"

namespace {

// The error text of a failure report, or which part of it was missing.
std::string ErrorText(const engine::AdErrorArgs* args) {
    // The number tells how far the report was filled: 1 no report, 2 no error in it, 3 an error
    // without a message.
    if (args == nullptr)
        return "errorMsg null 1";
    if (args->error == nullptr)
        return "errorMsg null 2";
    if (!args->error->message.has_value())
        return "errorMsg null 3";
    return *args->error->message;
}

// Replaces the first {0} only, 3 being the length of that mark: "{0} load failed" with Banner
// gives "Banner load failed". A text without the mark comes back unchanged.
std::string Fill(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

void ShowNativeToast(const std::string& text) {
    PlatformControl::Instance()->ShowToast(text, true, true);
}

} // namespace

VAZizAdLoadBase::VAZizAdLoadBase(bool slotsPerAttempt) : slotsPerAttempt_(slotsPerAttempt) {}

void VAZizAdLoadBase::Init(const std::string& adName, const std::string& adNameEn) {
    _curtLoadFailuresTimes = 0;
    _isLoading = false;
    _isInit = true;
    _adNameCh = adName;
    _adNameEn = adNameEn;
}

void VAZizAdLoadBase::LoadAgain() {
    AppConfig::LogTog(_adNameCh + "第" + std::to_string(_curtLoadFailuresTimes) + "次再次加载");
}

void VAZizAdLoadBase::AdLoadTimeOutTips() {
    const std::string text = _adNameEn + " ad load timeout";
    // Moved out first because CleanUpEvent empties the slots, and called after it, so that slots
    // the callback registers for a next attempt are not wiped. The other ending handlers keep the
    // same order.
    std::function<void()> failed = std::move(OnAdFailedToLoadEvent);
    CleanUpEvent();
    if (failed)
        failed();
    ShowNativeToast(text);
    FirebaseControl::Instance()->EventGameAdFailTimeOut();
    AppConfig::LogNor(text);
}

void VAZizAdLoadBase::HandleOnAdFailedToLoadNormal(const engine::AdSender&, const engine::AdErrorArgs* args) {
    std::function<void()> failed = std::move(OnAdFailedToLoadEvent);
    CleanUpEvent();
    if (failed)
        failed();
    ShowNativeToast(Fill("{0} load failed", _adNameEn));
    FirebaseControl::Instance()->EventGameAdFailLoad();
    engine::Log::Info("LoadBase：" + _adNameCh + " 错误 message " + ErrorText(args));
}

// Offline, the player gets a message box instead of the toast, and no failure event goes to
// FirebaseControl. Both parameters are unused, so callers may pass null.
void VAZizAdLoadBase::HandleOnAdFailedToLoadInternet(const engine::AdSender&, const engine::AdErrorArgs*) {
    std::function<void()> failed = std::move(OnAdFailedToLoadEvent);
    CleanUpEvent();
    if (failed)
        failed();
    VoScene::ShowPopup("MsgBoxPopup",
                       engine::Variant::Record(MsgBoxInfo("NETWORK ERROR\nUNABLE TO CONNECT\nTHE GAME")));
}

void VAZizAdLoadBase::HandleOnAdFailedToShow(const engine::AdSender&, const engine::AdErrorArgs* args) {
    std::function<void()> failed = std::move(OnAdFailedToShow);
    CleanUpEvent();
    if (failed)
        failed();
    ShowNativeToast(Fill("{0} display failed", _adNameEn));
    FirebaseControl::Instance()->EventGameAdFailShow();
    engine::Log::Info("LoadBase：" + _adNameCh + "展示失败，错误信息：" + ErrorText(args));
}

void VAZizAdLoadBase::HandleOnAdClosed(const engine::AdSender&, const engine::NoArgs*) {
    std::function<void()> action = std::move(OnAdClosedEvent);
    CleanUpEvent();
    if (action)
        action();
    AppConfig::LogNor("LoadBase：用户在查看" + _adNameCh + "完毕后返回应用程序");
}

void VAZizAdLoadBase::HandleNoRewardAdClosed() {
    // The box's OK runs the ending attempt's slot; the slots are free for the next attempt at once.
    std::function<void()> onNoReward = std::move(OnNoRewardAdClosed);
    CleanUpEvent();
    VoScene::ShowPopup("MsgBoxPopup", engine::Variant::Record(MsgBoxInfo("WATCH FULL VIDEO TO GET REWARDS!",
                                                                         [onNoReward = std::move(onNoReward)] {
                                                                             if (onNoReward)
                                                                                 onNoReward();
                                                                         })));
    AppConfig::LogNor("LoadBase：用户跳过了" + _adNameCh + "返回应用程序，无奖励");
}

void VAZizAdLoadBase::HandleOnAdLoaded(const engine::AdSender&, const engine::NoArgs* args) {
    std::function<void()> loaded = std::move(OnAdLoadedEvent);
    // Only this slot is emptied, as the attempt goes on and its closed and failure callbacks are
    // still needed. The explicit null matters: a moved-from std::function has an unspecified
    // value, so a second report might otherwise run it again.
    OnAdLoadedEvent = nullptr;
    if (loaded)
        loaded();
    if (args != nullptr)
        AppConfig::LogNor("LoadBase：" + _adNameCh + "加载到界面");
}

void VAZizAdLoadBase::HandleOnAdOpening(const engine::AdSender&, const engine::NoArgs* args) {
    std::function<void()> opening = std::move(OnAdOpeningEvent);
    OnAdOpeningEvent = nullptr;
    if (opening)
        opening();
    if (args != nullptr)
        AppConfig::LogNor("LoadBase：当用户点击" + _adNameCh);
}

void VAZizAdLoadBase::HandleOnPaidEvent(const engine::AdSender&, const engine::AdValueArgs* args) {
    std::function<void()> paid = std::move(OnAdPaidEvent);
    OnAdPaidEvent = nullptr;
    if (paid)
        paid();
    if (args != nullptr)
        AppConfig::LogNor("LoadBase：" + _adNameCh + "付费事件. 货币代码: " + args->value.currencyCode +
                          ", 货币数量: " + std::to_string(args->value.value));
}

bool VAZizAdLoadBase::IsInitAd(bool withTips) const {
    const bool started = GoogleMobAds::VAZizAdControl::Instance()->HasInit();
    if (!started && withTips)
        UIDFloatingMsg::Show("Wait for the Game Data to Load");
    return started;
}

bool VAZizAdLoadBase::IsNetConnect() const {
    return PlatformControl::Instance()->IsNetConnect();
}

bool VAZizAdLoadBase::IsEnableAds() const {
    return VAZizAdConfig::IsEnableAds();
}

// Sets the live slot directly, replacing an earlier action. The action runs at most once, and an
// attempt that ends in another outcome drops it.
void VAZizAdLoadBase::RegisterClosedEvent(std::function<void()> action) {
    OnAdClosedEvent = std::move(action);
    AppConfig::LogTog("注册广告关闭事件");
}

void VAZizAdLoadBase::CleanUpEvent() {
    static_cast<AdSlots&>(*this) = AdSlots{};
}

void VAZizAdLoadBase::AdoptStagedSlots() {
    if (!slotsPerAttempt_)
        return;
    // The whole set is replaced: a callback the new request did not stage becomes empty, so none
    // from the previous attempt can run. staged_ is then reset because a moved-from set need not
    // be empty.
    static_cast<AdSlots&>(*this) = std::move(staged_);
    staged_ = AdSlots{};
}

void VAZizAdLoadBase::DiscardStagedSlots() {
    staged_ = AdSlots{};
}

// The loader may go away while the work is queued, so its liveness is tested on the main thread
// just before the work runs.
void VAZizAdLoadBase::PostToMain(std::function<void()> work) const {
    std::weak_ptr<engine::ObjectSlot> life = token_.Slot();
    engine::MainThreadQueue::Post([life, work = std::move(work)] {
        const auto slot = life.lock();
        if (slot && slot->alive)
            work();
    });
}

void VAZizAdLoadBase::Delay(float seconds, std::function<void()> work) {
    // Each timed call has a name of its own: the delay routine keeps one pending call per action.
    ZendaCoroutine::Instance()->MethodDelay(
        engine::Delegate<>::Bind(this, token_, "VAZizAdLoadBase.Delay" + std::to_string(++delaySerial_),
                                 std::move(work)),
        seconds);
}

void VAZizAdLoadBase::LogDroppedReport() const {
    AppConfig::LogNor("LoadBase：" + _adNameCh + "：已不再持有的广告对象的回报，忽略");
}

// Decides whether a request may go on to BeginShowAttempt. With advertisements closed, switched
// off or this kind removed, action runs at once so the caller's flow continues; before the start
// or during another attempt it does not run. Every refusal discards the staged slots, and does so
// before action, so callbacks that action stages for a further request survive. On true they stay
// staged and action is left to the caller.
bool VAZizAdLoadBase::AcceptShowRequest(bool (GoogleMobAds::VAZizAdControl::*kindRemoved)() const,
                                        const std::function<void()>& action, const std::string& busyLine) {
    // A build without advertisements never starts the wrapper, so the caller's flow must not wait for it.
    if (VAZizAdConfig::AdsType() == ::AdsType::CLOSE) {
        DiscardStagedSlots();
        if (action)
            action();
        return false;
    }
    if (!IsInitAd(true)) {
        DiscardStagedSlots();
        return false;
    }
    if (!VAZizAdConfig::IsEnableAds() || (GoogleMobAds::VAZizAdControl::Instance()->*kindRemoved)()) {
        DiscardStagedSlots();
        if (action)
            action();
        return false;
    }
    if (_isLoading) {
        AppConfig::LogNor(busyLine);
        DiscardStagedSlots();
        return false;
    }
    return true;
}

// Answers silently: no toast, no action and no change to the slots. _isLoading is not considered,
// so a caller has to test it separately.
bool VAZizAdLoadBase::MayPreload(bool (GoogleMobAds::VAZizAdControl::*kindRemoved)() const) const {
    return IsInitAd(false) && VAZizAdConfig::IsEnableAds() &&
           !(GoogleMobAds::VAZizAdControl::Instance()->*kindRemoved)() && IsNetConnect();
}

// The gate closes so that a return to the foreground during the attempt shows no app-open ad. Each
// call needs a ReleaseShowAttempt later: without it _isLoading would refuse further requests and
// the gate would stay shut.
void VAZizAdLoadBase::BeginShowAttempt() {
    _isLoading = true;
    GoogleMobAds::VAZizAdControl::Instance()->IsCanShowAppOpenAd(false);
    AdoptStagedSlots();
}

void VAZizAdLoadBase::ReleaseShowAttempt() {
    _isLoading = false;
    _curtLoadFailuresTimes = 0;
    GoogleMobAds::VAZizAdControl::Instance()->DelayCanShowAppOpenAd();
}

bool VAZizAdLoadBase::OpenLoadingWindow(const std::string& timeOutName, std::function<bool()> poll) {
    // The window's callbacks die with this loader.
    const auto timeOut = engine::Delegate<>::Bind(this, token_, timeOutName, [this] { AdLoadTimeOutTips(); });
    // poll is called only behind timeOut's liveness test, so it does not run on a deleted loader;
    // without a poll the window gets an empty function.
    std::function<bool()> livePoll;
    if (poll)
        livePoll = [timeOut, poll = std::move(poll)] { return timeOut.IsAlive() && poll(); };
    UIDLoading* window = UIDLoading::Show(
        "Loading", VAZizAdConfig::LoadAdOutTime, [timeOut] { timeOut.Invoke(); }, std::move(livePoll));
    // False tells the caller that the attempt is already over: AdLoadTimeOutTips has run the
    // failure callback and emptied the slots, so loading must not go on.
    if (window == nullptr) {
        AppConfig::LogNor("LoadBase：" + _adNameCh + "：加载窗口被占用，按加载超时结束");
        AdLoadTimeOutTips();
        return false;
    }
    loadingShow_ = UIDLoading::ShowSerial();
    return true;
}

void VAZizAdLoadBase::CloseLoadingWindow() {
    // Names the show this loader opened by its serial instead of closing whatever window is up,
    // then forgets the serial so a second call no longer refers to it.
    UIDLoading::CloseShow(loadingShow_);
    loadingShow_ = 0;
}
