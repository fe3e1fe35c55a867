#pragma once
// The foundation fixture on a simulated phone screen: the screen, the switches and the unsafe fractions start
// fresh in every test, as on a desktop (720 x 1280, safe all over) until a test sets a phone.
#include "FoundationFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasSystem.h"
#include "foundation/AppConfig.h"
#include "foundation/ScreenAdaptControl.h"
#include "foundation/ZendaDebuger.h"

namespace foundationtest {

class ScreenTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        ResetScreenState();
    }
    void TearDown() override {
        ResetScreenState();
        FoundationTest::TearDown();
    }
    // A phone of that size with bands cut off at the top and the bottom, as --screen and --safe-area set it.
    static void SetPhone(int width, int height, int top = 0, int bottom = 0) {
        ASSERT_TRUE(engine::Screen::SetSize(width, height));
        ASSERT_TRUE(engine::Screen::SetSafeAreaInsets(top, bottom));
    }

private:
    static void ResetScreenState() {
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::CanvasSystem::Reset();
        AppConfig::Reset();
        ScreenAdaptControl::Reset();
        ZendaDebuger::Debuger::Reset();
    }
};

} // namespace foundationtest
