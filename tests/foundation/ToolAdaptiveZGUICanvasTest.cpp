/*
 * Checks that the canvas scaler is switched between following the width and following the height,
 * by comparing the screen with the 9:16 design. The component does this once as it wakes, so the
 * scaler has to be on the object before it.
 */
#include "foundation/ToolAdaptiveZGUICanvas.h"

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace {

using ToolAdaptiveZGUICanvasTest = foundationtest::ScreenTest;

// The canvas keeps the design's width where the cameras keep it, and its height where they keep that.
TEST_F(ToolAdaptiveZGUICanvasTest, TheScalerFollowsTheWidthOnNarrowerScreensAndTheHeightOnTheOthers) {
    struct Case {
        const char* what;
        int width, height;
        float match;
        float scale; // canvas units to pixels
    };
    // A match of 0 scales by width, 1080 / 720 = 1.5, and a match of 1 by height, 2048 / 1280 =
    // 1.6. The exact design counts as height.
    const Case cases[] = {
        {"9:19.5", 1080, 2340, 0.0f, 1.5f},
        {"9:20", 1440, 3200, 0.0f, 2.0f},
        {"the design", 720, 1280, 1.0f, 1.0f},
        {"3:4", 1536, 2048, 1.0f, 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        SetPhone(c.width, c.height);
        auto* global = engine::GameObject::Create("Global");
        global->AddComponent<engine::Canvas>();
        auto* scaler = global->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Halfway between the two possible results, so that either one must have been set by the
        // component.
        scaler->SetMatchWidthOrHeight(0.5f);
        global->AddComponent<ToolAdaptiveZGUICanvas>();
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << "set as it wakes";
        EXPECT_NEAR(scaler->ComputeScaleFactor(), c.scale, 1e-4f);
    }
}

TEST_F(ToolAdaptiveZGUICanvasTest, WithoutAScalerItDoesNothing) {
    auto* global = engine::GameObject::Create("Global");
    global->AddComponent<ToolAdaptiveZGUICanvas>();
    engine::Engine::Step();
    // A missing scaler is neither added nor reported.
    EXPECT_EQ(global->GetComponent<engine::CanvasScaler>(), nullptr);
    EXPECT_EQ(Count(engine::LogLevel::Warning), 0);
}

} // namespace
