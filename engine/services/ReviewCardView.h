#pragma once
// The store-review stand-in's card: our own small card in place of the store's review dialog. It sits on a
// persistent root canvas of the highest sort order, so it draws over every camera and every other canvas, and its
// veil over the whole screen swallows every tap; only its "Close" button does anything.
//
// The view keeps no state of the service: Show builds the card (again from scratch when its root is gone, as after
// an engine reset), Hide takes it down. A tap on "Close" goes back through the callback given at construction.
#include "engine/core/Ref.h"

#include <functional>

namespace engine {

class GameObject;

class ReviewCardView {
public:
    // Object names, for tests and tools that look the card up.
    static constexpr const char* kRootName = "StoreReviewCard";
    static constexpr const char* kCardName = "ReviewCard";
    static constexpr const char* kCloseName = "Close";
    static constexpr const char* kTitle = "Enjoying the game?";
    static constexpr const char* kLine = "A stand-in for the store's review dialog";
    // The frames come from the services' sprite collection ("svc_review_card", and the ad cards' "svc_ad_close").
    static constexpr const char* kAtlas = "atlases/services";
    static constexpr const char* kCardFrame = "svc_review_card";
    static constexpr const char* kCloseFrame = "svc_ad_close";

    explicit ReviewCardView(std::function<void()> onClose);
    ReviewCardView(const ReviewCardView&) = delete;
    ReviewCardView& operator=(const ReviewCardView&) = delete;

    // Puts the card on the screen unless it is there already (main thread only).
    void Show();
    void Hide();
    bool IsUp() const;

private:
    void Build();

    std::function<void()> onClose_;
    Ref<GameObject> root_;
};

} // namespace engine
