#pragma once
// The app store's in-app review service: a request step that answers the review information, then a launch step
// that shows the review flow with it. Both answer operations that the caller polls every frame (main thread).
//
// This desktop stand-in: a request is done at the next frame; a launch shows our own small card (frame
// "svc_review_card" with a "Close" button, drawn above everything) that takes every tap until its button is
// tapped, then the launch is done and successful. Headless (no window) the card closes by itself two frames
// after it showed. Tests script errors, an unsuccessful launch and how many frames each step takes.
#include <memory>
#include <string_view>

namespace engine {

enum class ReviewErrorCode { NoError, ErrorUnknown, PlayStoreNotFound, PlayStoreVersionOutdated, NetworkError, InvalidRequest };
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// What the request answers and the launch needs.
struct ReviewInfo {};

class ReviewOperation {
public:
    virtual ~ReviewOperation() = default;
    bool IsDone() const { return done_; }
    ReviewErrorCode Error() const { return error_; }
    // Done without an error.
    bool IsSuccessful() const { return done_ && error_ == ReviewErrorCode::NoError && successful_; }

protected:
    friend class StoreReviewStandIn;
    bool done_ = false;
    bool successful_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
};

class ReviewRequestOperation : public ReviewOperation {
public:
    // Set once done without an error.
    std::shared_ptr<const ReviewInfo> GetResult() const { return result_; }

private:
    friend class StoreReviewStandIn;
    std::shared_ptr<const ReviewInfo> result_;
};

class ReviewLaunchOperation : public ReviewOperation {};

class StoreReview {
public:
    static std::shared_ptr<ReviewRequestOperation> RequestReviewFlow();
    // A null info ends the launch at once with ErrorUnknown.
    static std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info);

    // --- scripting and inspection, for tests ---
    struct Script {
        ReviewErrorCode requestError = ReviewErrorCode::NoError;
        ReviewErrorCode launchError = ReviewErrorCode::NoError;
        bool launchSuccessful = true;
        int requestFrames = 1; // frames until the request is done
        int launchFrames = 2;  // headless: frames the card shows before it closes
    };
    static void SetScript(Script script);
    static bool IsCardShowing();
    static int requestCount();
    static int launchCount();
    static void Reset();
};

} // namespace engine
