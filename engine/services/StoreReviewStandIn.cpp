#include "engine/services/StoreReviewStandIn.h"

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/services/EnsureInputHook.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// The stand-in's frame step; found again by its type, so a fresh engine world gets a fresh hook.
struct TickHook {
    void operator()() const { StoreReviewStandIn::Get().Tick(); }
};

} // namespace

StoreReviewStandIn& StoreReviewStandIn::Get() {
    // Never destroyed: operations held by static owners may outlive any order of static destruction.
    static StoreReviewStandIn* const instance = new StoreReviewStandIn();
    return *instance;
}

StoreReviewStandIn::StoreReviewStandIn() : view_([this] { CloseCard(); }) {}

void StoreReviewStandIn::EnsureHook() {
    EnsureInputHook<TickHook>();
}

bool StoreReviewStandIn::PlayerPresent() {
    return std::strcmp(Graphics::backend().name(), "sdl-window") == 0;
}

bool StoreReviewStandIn::CountDown(int& framesLeft, int madeInFrame) {
    // An engine reset starts the frame count again; a count equal to the old frame only delays by one frame.
    if (Time::frameCount() == madeInFrame)
        return false;
    return --framesLeft <= 0;
}

void StoreReviewStandIn::End(ReviewOperation& operation, ReviewErrorCode error, bool successful) {
    operation.error_ = error;
    operation.successful_ = successful && error == ReviewErrorCode::NoError;
    operation.done_ = true;
}

std::shared_ptr<ReviewRequestOperation> StoreReviewStandIn::Request() {
    ++requestCount_;
    auto request = std::make_shared<ReviewRequestOperation>();
    Pending pending{request, script_.requestFrames, Time::frameCount(), script_.requestError, request};
    if (pending.framesLeft <= 0) {
        Finish(pending);
        return request;
    }
    pending_.push_back(std::move(pending));
    return request;
}

std::shared_ptr<ReviewLaunchOperation> StoreReviewStandIn::Launch(const std::shared_ptr<const ReviewInfo>& info) {
    ++launchCount_;
    auto launch = std::make_shared<ReviewLaunchOperation>();
    // No information, or a card already up: the service refuses at once.
    if (info == nullptr || showing_) {
        End(*launch, ReviewErrorCode::ErrorUnknown, false);
        return launch;
    }
    if (script_.launchError != ReviewErrorCode::NoError) {
        pending_.push_back(Pending{launch, 1, Time::frameCount(), script_.launchError, nullptr});
        return launch;
    }
    Showing showing{launch, std::nullopt, Time::frameCount(), script_.launchSuccessful};
    if (!PlayerPresent())
        showing.framesLeft = std::max(script_.launchFrames, 0);
    showing_ = std::move(showing);
    // Shown at once; headless, a card of no frames closes with the next frame.
    view_.Show();
    return launch;
}

void StoreReviewStandIn::Finish(const Pending& pending) {
    // The information is set before the request reads as done.
    if (pending.request && pending.error == ReviewErrorCode::NoError)
        pending.request->result_ = std::make_shared<const ReviewInfo>();
    End(*pending.operation, pending.error, true);
}

void StoreReviewStandIn::CloseCard() {
    if (!showing_)
        return;
    const Showing showing = *showing_;
    showing_.reset();
    view_.Hide();
    End(*showing.launch, ReviewErrorCode::NoError, showing.successful);
}

void StoreReviewStandIn::Tick() {
    // Ended after the scan: nothing an ending touches can change the list under way.
    std::vector<Pending> ending;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (CountDown(it->framesLeft, it->madeInFrame)) {
            ending.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& pending : ending)
        Finish(pending);
    if (!showing_)
        return;
    if (showing_->framesLeft && CountDown(*showing_->framesLeft, showing_->shownInFrame)) {
        CloseCard();
        return;
    }
    // After an engine reset the card is built again in the fresh world.
    view_.Show();
}

void StoreReviewStandIn::Reset() {
    view_.Hide();
    script_ = StoreReview::Script{};
    requestCount_ = 0;
    launchCount_ = 0;
    pending_.clear();
    showing_.reset();
}

} // namespace engine
