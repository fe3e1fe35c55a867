#include "platform/GGReviewControl.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/services/StoreReview.h"
#include "platform/PlatformControl.h"

void GGReviewControl::StartReview(std::function<void()> reviewCallBack) {
    engine::Log::Info("GGReviewManager StartReview");
    _reviewCallBack = std::move(reviewCallBack);
    if (PlatformControl::CurrentPlatformType() == PlatformType::EDITOR) {
        RunReviewCallBack();
        return;
    }
    // The desktop service needs no client object of its own: the flag stands for the one made on a phone.
    _reviewManager = true;
    StartCoroutine(IOnClick());
}

engine::Routine GGReviewControl::IOnClick() {
    std::shared_ptr<engine::ReviewRequestOperation> request = engine::StoreReview::RequestReviewFlow();
    // The condition holds a plain pointer (the local keeps the operation alive): g++ 12 may destroy the closure
    // of a co_await operand twice, which would drop a captured shared pointer's count once too often.
    const engine::ReviewRequestOperation* pendingRequest = request.get();
    co_await engine::WaitUntil([pendingRequest] { return pendingRequest->IsDone(); });
    // An error ends the request without a message.
    if (request->Error() == engine::ReviewErrorCode::NoError) {
        _playReviewInfo = request->GetResult();
        StartCoroutine(IStartReview());
    }
}

engine::Routine GGReviewControl::IStartReview() {
    std::shared_ptr<engine::ReviewLaunchOperation> launch = engine::StoreReview::LaunchReviewFlow(_playReviewInfo);
    _launcPlayAsyncOperation = launch;
    const engine::ReviewLaunchOperation* pendingLaunch = launch.get();
    co_await engine::WaitUntil([pendingLaunch] { return pendingLaunch->IsDone(); });
    _playReviewInfo = nullptr;
    if (launch->Error() == engine::ReviewErrorCode::NoError) {
        LauncCompleted(launch);
    } else if (_launcPlayAsyncOperation == launch) {
        // An error ends the launch without a message.
        _launcPlayAsyncOperation = nullptr;
    }
}

void GGReviewControl::LauncCompleted(const std::shared_ptr<engine::ReviewLaunchOperation>& operation) {
    if (operation == nullptr) {
        _launcPlayAsyncOperation = nullptr;
        return;
    }
    if (operation->Error() != engine::ReviewErrorCode::NoError) {
        engine::Log::Info("GGReviewManager LauncCompleted Error：" +
                          std::string(engine::ReviewErrorCodeName(operation->Error())));
    } else {
        if (operation->IsDone())
            engine::Log::Info("GGReviewManager LauncCompleted IsDone");
        if (operation->IsSuccessful()) {
            RunReviewCallBack();
            engine::Log::Info("GGReviewManager LauncCompleted IsSuccessful");
        }
    }
    _launcPlayAsyncOperation = nullptr;
}

void GGReviewControl::RunReviewCallBack() {
    // A copy: the action may start another review, which replaces the stored one.
    const std::function<void()> action = _reviewCallBack;
    if (action)
        action();
}
