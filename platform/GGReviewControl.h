#pragma once
// Asks the app store's in-app review service for its review dialog and runs the caller's action once the service
// reports that the review flow was launched successfully. A persistent singleton; the two steps (the request for
// the review information, then the launch with it) are routines on its object, polled every frame. A failed step
// ends the request quietly and the action does not run; in the editor the action runs at once.
#include "engine/core/Routine.h"
#include "foundation/SingletonZenda.h"

#include <functional>
#include <memory>

namespace engine {
struct ReviewInfo;
class ReviewLaunchOperation;
} // namespace engine

class GGReviewControl : public SingletonZenda<GGReviewControl> {
public:
    void StartReview(std::function<void()> reviewCallBack);
    // The end of a launch: logs an error, or that it is done and, when successful, runs the stored action.
    void LauncCompleted(const std::shared_ptr<engine::ReviewLaunchOperation>& operation);

private:
    engine::Routine IOnClick();
    engine::Routine IStartReview();
    void RunReviewCallBack();

    // The action of the latest request; replaced by the next one.
    std::function<void()> _reviewCallBack;
    // Whether the review client was made (on the first request; kept).
    bool _reviewManager = false;
    // The request step's answer, kept until the launch step has finished.
    std::shared_ptr<const engine::ReviewInfo> _playReviewInfo;
    std::shared_ptr<engine::ReviewLaunchOperation> _launcPlayAsyncOperation;
};
