#include "scene_framework/pages/UIDLoading.h"

#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "foundation/AppConfig.h"
#include "scene_framework/pages/IPageServices.h"

namespace {
// A loading window is up. This flag, not the page's own active state, decides every operation.
bool& IsShowingFlag() {
    static bool showing = false;
    return showing;
}

// Counts the shows of the run; the window now up carries the latest.
int& ShowSerialCounter() {
    static int serial = 0;
    return serial;
}

} // namespace

UIDLoading::UIDLoading() : TTUIPage(UIType::PopUp, UIMode::DoNothing, UICollider::None, "UIDLoading") {}

// The flag belongs to the one page of the registry; it goes when the registry is dropped.
UIDLoading::~UIDLoading() {
    KillWait();
    IsShowingFlag() = false;
}

bool UIDLoading::isShowing() {
    return IsShowingFlag();
}

UIDLoading* UIDLoading::Show(const std::string& msg, float timeOut, std::function<void()> onTimeOut,
                             std::function<bool()> poll) {
    if (IsShowingFlag()) {
        AppConfig::LogTog("当前界面正在展示中");
        return nullptr;
    }
    ++ShowSerialCounter();
    return ShowPage<UIDLoading>(LoadingData{msg, timeOut, std::move(onTimeOut), std::move(poll)});
}

void UIDLoading::Close() {
    if (IsShowingFlag()) {
        ClosePage<UIDLoading>();
    }
}

int UIDLoading::ShowSerial() {
    return IsShowingFlag() ? ShowSerialCounter() : 0;
}

bool UIDLoading::CloseShow(int serial) {
    if (serial == 0 || ShowSerial() != serial)
        return false;
    Close();
    return true;
}

void UIDLoading::RefreshDescMsg(const std::string& msg) {
    if (!IsShowingFlag()) {
        return;
    }
    if (auto* page = dynamic_cast<UIDLoading*>(FindPage("UIDLoading"))) {
        page->ShowMsg(msg);
    }
}

void UIDLoading::OnLoad(engine::Transform* pageTransform) {
    _tweenObj = pageTransform->gameObject();
    engine::Transform* background = pageTransform->Find("Background");
    _transBackground = background;
    if (background != nullptr) {
        if (engine::Transform* desc = background->Find("_txtDesc")) {
            _textDesc = desc->GetComponent<engine::Text>();
        }
    }
    IsShowingFlag() = false;
}

void UIDLoading::Refresh() {
    const auto* data = std::any_cast<LoadingData>(&Data());
    if (data != nullptr) {
        _loadingData = *data;
        IsShowingFlag() = true;
        ShowMsg(data->msg);
        PlayTweenWaitTimsOpen();
        ShowBox(false);
        _tweenBoxDelay =
            engine::Tweens::DelayedCall(kBoxDelay, [this] { ShowBox(true); }).SetAutoKill(false).SetLink(lifeToken());
    } else {
        _loadingData.reset();
        AppConfig::LogWarning("UIDLoading loadingData is null");
    }
    // Without data the window shows no mask: nothing could ever close the window and lift it again.
    if (data != nullptr) {
        PageServices::ShowMaskBox();
    }
}

void UIDLoading::ShowMsg(const std::string& msg) {
    if (engine::Text* label = _textDesc.Get()) {
        label->SetText(engine::TextFormat::ToUpper(msg));
    }
}

void UIDLoading::KillWait() {
    if (_tweenCdWait.IsActive()) {
        _tweenCdWait.Kill();
    }
    _tweenCdWait = engine::Tweener();
    if (_tweenBoxDelay.IsActive()) {
        _tweenBoxDelay.Kill();
    }
    _tweenBoxDelay = engine::Tweener();
}

void UIDLoading::ShowBox(bool shown) {
    if (engine::Transform* background = _transBackground.Get()) {
        background->gameObject()->SetActive(shown);
    }
}

void UIDLoading::PlayTweenWaitTimsOpen() {
    KillWait();
    if (!_loadingData) {
        return;
    }
    const float wait = _loadingData->waitTime;
    // The window closes only while it is still this show's: a callback may close it and open another.
    auto onEnd = [this] {
        const int serial = ShowSerial();
        // Copied first: the time-out may close the window, which drops the data.
        std::function<void()> timeOut = _loadingData ? _loadingData->callBackTimeOut : nullptr;
        if (timeOut) {
            timeOut();
        }
        CloseShow(serial);
    };
    if (_loadingData->callBackUpdate) {
        auto progress = std::make_shared<float>(0.0f);
        _tweenCdWait =
            engine::Tweens::To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, wait)
                .SetAutoKill(false)
                .SetLink(lifeToken())
                .OnUpdate([this] {
                    const int serial = ShowSerial();
                    std::function<bool()> poll = _loadingData ? _loadingData->callBackUpdate : nullptr;
                    if (poll && poll()) {
                        CloseShow(serial);
                    }
                })
                .OnComplete(onEnd);
    } else {
        _tweenCdWait = engine::Tweens::DelayedCall(wait, onEnd).SetAutoKill(false).SetLink(lifeToken());
    }
}

void UIDLoading::Hide() {
    if (!IsShowingFlag()) {
        return;
    }
    KillWait();
    if (_loadingData) {
        _loadingData->callBackTimeOut = nullptr;
        _loadingData->callBackUpdate = nullptr;
    }
    _loadingData.reset();
    IsShowingFlag() = false;
    PageServices::CloseMaskBox();
    TTUIPage::Hide();
    // The page is hidden whole; its box is back in place for a show without data, which has no delay.
    ShowBox(true);
}
