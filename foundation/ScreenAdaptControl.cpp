/*
 * Works out the unsafe bands on the first call and answers the stored copy afterwards. The state
 * lives in a function-local static, which Reset replaces whole, so the next call measures again.
 */
#include "foundation/ScreenAdaptControl.h"

#include "engine/core/Rect.h"
#include "engine/render/Screen.h"
#include "engine/text/TextFormat.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaDebuger.h"

std::string AdaptOffset::ToString() const {
    return engine::TextFormat::Format("AdaptOffset top:{0} bottom:{1} left:{2} right:{3}", top, bottom, left, right);
}

ScreenAdaptControl::State& ScreenAdaptControl::state() {
    static State s;
    return s;
}

void ScreenAdaptControl::Reset() {
    state() = State{};
}

::AdaptOffset ScreenAdaptControl::AdaptOffset() {
    State& s = state();
    if (s._isInit) {
        return s.adaptOffset;
    }
    s._isInit = true;
    ::AdaptOffset offset;
    if (AppConfig::IsTestScreenAdapt()) {
        constexpr float kTestBand = 0.04f;
        offset = {kTestBand, kTestBand, kTestBand, kTestBand};
    } else {
        const auto height = static_cast<float>(engine::Screen::height());
        const engine::Rect safe = engine::Screen::safeArea();
        // The safe area counts up from the bottom, so the top band is what remains above yMax: a
        // height of 2000 with safe y from 100 to 1800 gives top 0.1 and bottom 0.05.
        offset.top = (height - safe.yMax()) / height;
        offset.bottom = safe.yMin() / height;
        ZendaDebuger::Debuger::Log(offset.ToString());
    }
    s.adaptOffset = offset;
    return offset;
}
