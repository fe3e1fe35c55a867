#include "engine/services/StoreReview.h"

#include "engine/services/StoreReviewStandIn.h"

namespace engine {

namespace {

// The stand-in, with its frame step running in the present engine world (an engine reset drops it).
StoreReviewStandIn& StandIn() {
    StoreReviewStandIn& standIn = StoreReviewStandIn::Get();
    // Repeated on each call, because without the frame step a pending request would never read as
    // done.
    standIn.EnsureHook();
    return standIn;
}

} // namespace

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::ErrorUnknown:
        return "ErrorUnknown";
    case ReviewErrorCode::PlayStoreNotFound:
        return "PlayStoreNotFound";
    case ReviewErrorCode::PlayStoreVersionOutdated:
        return "PlayStoreVersionOutdated";
    case ReviewErrorCode::NetworkError:
        return "NetworkError";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    }
    // Reached only by a value that matches no enumerator.
    return "";
}

std::shared_ptr<ReviewRequestOperation> StoreReview::RequestReviewFlow() {
    return StandIn().Request();
}

std::shared_ptr<ReviewLaunchOperation> StoreReview::LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info) {
    return StandIn().Launch(info);
}

void StoreReview::SetScript(Script script) {
    StandIn().SetScript(script);
}

bool StoreReview::IsCardShowing() {
    return StoreReviewStandIn::Get().IsCardShowing();
}

int StoreReview::requestCount() {
    return StoreReviewStandIn::Get().requestCount();
}

int StoreReview::launchCount() {
    return StoreReviewStandIn::Get().launchCount();
}

void StoreReview::Reset() {
    // Operations still under way are dropped without being ended, so a caller that kept one sees
    // it stay not done.
    StoreReviewStandIn::Get().Reset();
}

} // namespace engine
