// A screen at rest is drawn again only where it changed, and what that leaves on the screen is what a whole drawing
// of the same frame gives, pixel for pixel: the title with its sparkles, a level just begun, whose hint booster's
// ring pulses, and the clear popup of a won level, whose petals drift on as decorative motion, which lets the window
// rest. The game starts through its own start-up chain; each frame the offscreen software back end draws is compared
// with the same draw list drawn whole by a second one.
#include <memory>
#include <string>
#include <vector>

#include "app/CheckRunner.h"
#include "app/GameScenes.h"
#include "engine/app/AppOptions.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"
#include "play/VoClearPopupHandler.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDLoading.h"
#include "screens/VoMainSceneHandler.h"
#include "tests/app/AppFixture.h"

namespace {

// The pixels that differ between two pictures of one size, and where the first of them is.
std::string Differences(const engine::Texture& shown, const engine::Texture& whole) {
    if (shown.width() != whole.width() || shown.height() != whole.height())
        return "the pictures differ in size";
    int count = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < shown.pixels().size(); ++i) {
        if (!(shown.pixels()[i] == whole.pixels()[i])) {
            first = count == 0 ? i : first;
            ++count;
        }
    }
    if (count == 0)
        return "";
    const auto w = static_cast<std::size_t>(shown.width());
    return std::to_string(count) + " pixels differ, the first at x " + std::to_string(first % w) + ", row " +
           std::to_string(first / w);
}

bool OnScene(const std::string& name) {
    engine::GameObject* scene = VoScene::CurrentScene();
    return scene != nullptr && scene->name() == name && !UIDLoading::isShowing() && !VoScene::IsPopupShowing() &&
           !VoScene::IsPopupClosing();
}

class StillScreenRedrawTest : public AppFixture {
protected:
    // Runs `frames` frames drawn by the game's render pass on an offscreen software back end. Each frame it presents
    // must equal its draw list drawn whole; most of them are drawn in part, and the picture changes at least
    // `changes` times while watched.
    void ExpectEveryFrameEqualsAWholeDrawing(int frames, int changes) {
        std::string error;
        auto partial =
            engine::SdlRenderBackend::CreateOffscreen(engine::Screen::width(), engine::Screen::height(), &error);
        ASSERT_NE(partial, nullptr) << error;
        auto whole =
            engine::SdlRenderBackend::CreateOffscreen(engine::Screen::width(), engine::Screen::height(), &error);
        ASSERT_NE(whole, nullptr) << error;
        engine::SdlRenderBackend* drawn = partial.get();
        engine::Graphics::SetBackend(std::move(partial));
        Frames(1); // the first frame is drawn whole
        std::shared_ptr<engine::Texture> previous = drawn->ReadPixels();
        ASSERT_NE(previous, nullptr);
        int presented = 0;
        int moved = 0;
        const int partialBefore = drawn->partialFrames();
        for (int i = 0; i < frames; ++i) {
            const int before = engine::Graphics::framesPresented();
            Frames(1);
            if (engine::Graphics::framesPresented() == before)
                continue; // an unchanged frame draws nothing
            ++presented;
            const std::shared_ptr<engine::Texture> shown = drawn->ReadPixels();
            whole->Invalidate();
            whole->Present(engine::Graphics::lastDrawList());
            const std::shared_ptr<engine::Texture> expected = whole->ReadPixels();
            ASSERT_NE(shown, nullptr);
            ASSERT_NE(expected, nullptr);
            ASSERT_EQ(Differences(*shown, *expected), "") << "frame " << i;
            moved += shown->pixels() == previous->pixels() ? 0 : 1;
            previous = shown;
        }
        EXPECT_GE(moved, changes) << "the screen is expected to change while it is watched; frames presented: "
                                  << presented;
        EXPECT_GE(drawn->partialFrames() - partialBefore, presented * 3 / 4) << "most frames are drawn in part";
    }
};

TEST_F(StillScreenRedrawTest, TheTitleWithItsSparkles) {
    ASSERT_TRUE(GameScenes::Start());
    ASSERT_TRUE(WaitUntil([] { return OnScene(VoMainSceneHandler::kSceneName); })) << "the title did not open";
    Frames(60);
    ExpectEveryFrameEqualsAWholeDrawing(45, 3);
}

TEST_F(StillScreenRedrawTest, ALevelJustBegunWithItsPulsingRing) {
    std::string error;
    const auto options = engine::AppOptions::Parse({"--check-scene", "PlayScene", "1", "5"}, &error);
    ASSERT_TRUE(options) << error;
    CheckRunner runner(*options);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(GameScenes::Start());
    runner.Start();
    const bool entered = WaitUntil([] { return OnScene("PlayScene"); });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(entered) << out;
    // Left untouched for half a minute: the hint button's lure comes up over the board and its ring pulses.
    Frames(30);
    ExpectEveryFrameEqualsAWholeDrawing(900, 1);
}

TEST_F(StillScreenRedrawTest, TheClearPopupWithItsDriftingPetals) {
    std::string error;
    const auto options = engine::AppOptions::Parse({"--check-end", "1", "5", "WIN"}, &error);
    ASSERT_TRUE(options) << error;
    CheckRunner runner(*options);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(GameScenes::Start());
    runner.Start();
    // The level played to its win by taps, then the star sequence, which ends with the clear saved.
    const bool ended = WaitUntil(
        [] {
            engine::GameObject* popup = VoScene::FindPopup(VoClearPopupHandler::kPopupName);
            const auto* clear = popup != nullptr ? popup->GetComponent<VoClearPopupHandler>() : nullptr;
            return clear != nullptr && clear->IsSaved() && !VoScene::IsPopupShowing();
        },
        3 * kMaxFrames);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ended) << out;
    Frames(60); // the mascot pops up
    using Change = engine::Graphics::FrameChange;
    int drifted = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        ASSERT_NE(engine::Graphics::lastFrameChange(), Change::Picture) << "frame " << i << ": only the petals move";
        drifted += engine::Graphics::lastFrameChange() == Change::Decorative ? 1 : 0;
    }
    EXPECT_EQ(drifted, 90) << "the petals drift on";
    ExpectEveryFrameEqualsAWholeDrawing(60, 30);
}

} // namespace
