#pragma once
// The machinery behind StoreReview: the operations under way, the script, and the review card.
//
// One instance for the process (Get); main thread only. Operations are advanced by a frame hook of the input
// phase: each counts the frames after the one it was made in, so an operation made during a frame's taps is not
// already a frame along. StoreReview's requests, launches and scripts put the hook into the present engine world.
#include "engine/services/ReviewCardView.h"
#include "engine/services/StoreReview.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class StoreReviewStandIn {
public:
    static StoreReviewStandIn& Get();

    std::shared_ptr<ReviewRequestOperation> Request();
    std::shared_ptr<ReviewLaunchOperation> Launch(const std::shared_ptr<const ReviewInfo>& info);

    void SetScript(const StoreReview::Script& script) { script_ = script; }
    bool IsCardShowing() const { return showing_.has_value(); }
    int requestCount() const { return requestCount_; }
    int launchCount() const { return launchCount_; }
    void Reset();

    // The frame hook: the operations' frames, the headless card's close, the card brought back after a reset.
    void Tick();
    // Installs the frame hook in the present engine world unless it runs there already.
    void EnsureHook();

private:
    struct Pending {
        std::shared_ptr<ReviewOperation> operation;
        int framesLeft = 0;
        int madeInFrame = 0;
        ReviewErrorCode error = ReviewErrorCode::NoError; // as scripted when it was asked
        // A request gets its information when it ends without an error.
        std::shared_ptr<ReviewRequestOperation> request;
    };
    struct Showing {
        std::shared_ptr<ReviewLaunchOperation> launch;
        std::optional<int> framesLeft; // headless only: frames until the card closes by itself
        int shownInFrame = 0;
        bool successful = true; // as scripted when it was asked
    };

    StoreReviewStandIn();

    // Whether a player sits at a window to tap the card; headless and offscreen runs close it by themselves.
    static bool PlayerPresent();
    // Whether a frame has passed since `madeInFrame` and the count of `framesLeft` runs out with it.
    static bool CountDown(int& framesLeft, int madeInFrame);
    static void End(ReviewOperation& operation, ReviewErrorCode error, bool successful);
    static void Finish(const Pending& pending);
    void CloseCard();

    StoreReview::Script script_;
    int requestCount_ = 0;
    int launchCount_ = 0;
    std::vector<Pending> pending_;
    std::optional<Showing> showing_;
    ReviewCardView view_;
};

} // namespace engine
