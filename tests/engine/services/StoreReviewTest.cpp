#include "engine/services/StoreReview.h"

#include "tests/engine/services/CardTestScene.h"
#include "tests/engine/ui/CanvasFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/services/ReviewCardView.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ReviewErrorCode;
using engine::StoreReview;

// The canvas tests' clean engine, screen, canvas and assets per case, with the review stand-in reset before it.
class StoreReviewTest : public canvastest::CanvasTest {
protected:
    void SetUp() override {
        StoreReview::Reset();
        CanvasTest::SetUp();
    }
    void TearDown() override {
        StoreReview::Reset();
        CanvasTest::TearDown();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // The path is appended as it is, so it must start with a slash, as in "/Panel/Close". The
    // result is null when no such object exists, and the tests use that to check that the card is
    // gone.
    static engine::GameObject* Card(const std::string& path = "") {
        return engine::GameObject::Find(std::string(engine::ReviewCardView::kRootName) + "/" +
                                        engine::ReviewCardView::kCardName + path);
    }
    // A default ReviewInfo is enough for a launch, so these tests need no request first; only a
    // null one is refused.
    static std::shared_ptr<engine::ReviewLaunchOperation> Launch() {
        return StoreReview::LaunchReviewFlow(std::make_shared<const engine::ReviewInfo>());
    }
};

TEST_F(StoreReviewTest, ARequestEndsAfterItsFramesWithTheScriptedError) {
    struct Case {
        int frames;
        ReviewErrorCode error;
    };
    const Case cases[] = {
        {1, ReviewErrorCode::NoError},
        {3, ReviewErrorCode::NoError},
        {2, ReviewErrorCode::NetworkError},
        {0, ReviewErrorCode::PlayStoreNotFound},
    };
    for (const Case& c : cases) {
        const std::string trace = std::to_string(c.frames) + " " + std::string(engine::ReviewErrorCodeName(c.error));
        // Without this the request count would add up over the rows and the check for 1 below
        // would fail from the second row on.
        StoreReview::Reset();
        StoreReview::Script script;
        script.requestFrames = c.frames;
        script.requestError = c.error;
        StoreReview::SetScript(script);
        const auto request = StoreReview::RequestReviewFlow();
        // With 0 frames the request must already be done when the call returns, and the guard
        // keeps Step from being given -1. With 3 frames, Step(2) must leave it pending and one
        // more step ends it.
        if (c.frames > 0) {
            engine::Engine::Step(c.frames - 1);
            EXPECT_FALSE(request->IsDone()) << trace;
            engine::Engine::Step();
        }
        EXPECT_TRUE(request->IsDone()) << trace;
        EXPECT_EQ(request->Error(), c.error) << trace;
        const bool ok = c.error == ReviewErrorCode::NoError;
        EXPECT_EQ(request->IsSuccessful(), ok) << trace;
        EXPECT_EQ(request->GetResult() != nullptr, ok) << trace << ": the information only without an error";
        EXPECT_EQ(StoreReview::requestCount(), 1) << trace;
    }
}

// Headless: the card shows at once and closes by itself after its frames; a scripted error shows no card.
TEST_F(StoreReviewTest, ALaunchEndsAsScriptedAndHeadlessTheCardClosesByItself) {
    struct Case {
        const char* name;
        StoreReview::Script script;
        bool info;
        int frames; // until done; 0: inside the call
        ReviewErrorCode error;
        bool card;
    };
    // This flow ends without an error and still shows the card, yet IsSuccessful() is false:
    // success needs both launchSuccessful and NoError.
    StoreReview::Script unsuccessful;
    unsuccessful.launchSuccessful = false;
    StoreReview::Script failing;
    failing.launchError = ReviewErrorCode::PlayStoreVersionOutdated;
    StoreReview::Script longer;
    longer.launchFrames = 4;
    // A default launch lasts 2 frames and launchFrames changes that. A scripted error ends after 1
    // frame, and missing information ends inside the call itself.
    const Case cases[] = {
        {"default", {}, true, 2, ReviewErrorCode::NoError, true},
        {"unsuccessful", unsuccessful, true, 2, ReviewErrorCode::NoError, true},
        {"longer", longer, true, 4, ReviewErrorCode::NoError, true},
        {"error", failing, true, 1, ReviewErrorCode::PlayStoreVersionOutdated, false},
        {"no information", {}, false, 0, ReviewErrorCode::ErrorUnknown, false},
    };
    for (const Case& c : cases) {
        StoreReview::Reset();
        StoreReview::SetScript(c.script);
        const auto launch = c.info ? Launch() : StoreReview::LaunchReviewFlow(nullptr);
        EXPECT_EQ(StoreReview::IsCardShowing(), c.card) << c.name;
        EXPECT_EQ(Card() != nullptr, c.card) << c.name;
        if (c.frames > 0) {
            engine::Engine::Step(c.frames - 1);
            EXPECT_FALSE(launch->IsDone()) << c.name;
            // The card has to stay up until the launch's last frame; for the error row this checks
            // that it does not turn up late either.
            EXPECT_EQ(StoreReview::IsCardShowing(), c.card) << c.name;
            engine::Engine::Step();
        }
        EXPECT_TRUE(launch->IsDone()) << c.name;
        EXPECT_EQ(launch->Error(), c.error) << c.name;
        EXPECT_EQ(launch->IsSuccessful(), c.script.launchSuccessful && c.error == ReviewErrorCode::NoError) << c.name;
        EXPECT_FALSE(StoreReview::IsCardShowing()) << c.name;
        EXPECT_EQ(Card(), nullptr) << c.name;
        // The launch refused for its null information is counted as well.
        EXPECT_EQ(StoreReview::launchCount(), 1) << c.name;
    }
}

TEST_F(StoreReviewTest, ASecondLaunchWhileTheCardShowsEndsAtOnce) {
    const auto first = Launch();
    const auto second = Launch();
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(second->Error(), ReviewErrorCode::ErrorUnknown);
    EXPECT_FALSE(first->IsDone());
    // Two frames are the default length of a launch, so the refused second call neither ended the
    // first one nor prolonged it.
    engine::Engine::Step(2);
    EXPECT_TRUE(first->IsSuccessful());
    EXPECT_EQ(StoreReview::launchCount(), 2);
}

TEST_F(StoreReviewTest, InAWindowTheCardTakesEveryTapUntilItsCloseButton) {
    // The backend has to be in place before the launch, since headless the card would close after
    // 2 frames and the taps below would find nothing.
    engine::Graphics::SetBackend(std::make_unique<servicestest::WindowBackend>());
    const auto launch = Launch();
    engine::Engine::Reset(); // the card comes back in a fresh world with the stand-in's next call
    StoreReview::SetScript({});
    engine::Engine::Step();
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card("/Panel/Title")->GetComponent<engine::Text>()->text(), "Enjoying the game?");
    EXPECT_EQ(Card("/Panel")->GetComponent<engine::Image>()->spriteName(), "svc_review_card");

    int sceneTaps = 0;
    servicestest::AddSceneBox(sceneTaps);
    TapAt({360.0f, 640.0f}); // the scene's box, under the card
    // Sixty frames are far more than the 2 after which a headless launch ends.
    engine::Engine::Step(60);
    EXPECT_EQ(sceneTaps, 0) << "the card swallows the tap";
    EXPECT_FALSE(launch->IsDone()) << "no time limit with a player at the window";

    engine::GameObject* close = Card("/Panel/Close");
    ASSERT_NE(close, nullptr);
    // Tapping the centre of the button's own screen rectangle keeps the test independent of the
    // card's layout.
    TapAt(close->GetComponent<engine::RectTransform>()->screenRect().center());
    EXPECT_TRUE(launch->IsSuccessful());
    EXPECT_EQ(engine::GameObject::Find(engine::ReviewCardView::kRootName), nullptr);
    TapAt({360.0f, 640.0f});
    EXPECT_EQ(sceneTaps, 1) << "with the card gone the taps reach the scene again";

    // A launch is left open on purpose, so that Reset has a showing card to remove.
    Launch();
    StoreReview::Reset();
    EXPECT_FALSE(StoreReview::IsCardShowing());
    EXPECT_EQ(engine::GameObject::Find(engine::ReviewCardView::kRootName), nullptr) << "Reset takes the card down";
}

} // namespace
