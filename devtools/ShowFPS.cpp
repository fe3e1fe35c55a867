/*
 * Caps the frame rate, measures the real one and draws it as text. Update counts frames and
 * refreshes the rate once per window, even when the label is off; LateUpdate redraws the last
 * value in between.
 */
#include "devtools/ShowFPS.h"

#include <charconv>

#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "foundation/AppConfig.h"

void ShowFPS::Start() {
    AppConfig::LogTog("限制帧率是:FPS:" + std::to_string(FPS));
    engine::Time::SetTargetFrameRate(FPS);
    f_ShowFPS = AppConfig::IsDebug() && !AppConfig::IsVideoMode();
    // Replaces any interval set on the object before its start.
    f_UpdateInterval = 0.5f;
    f_UIStyle = engine::GuiLabel::Style{};
    f_UIStyle.fontSize = 20;
    f_UIStyle.textColor = engine::Color::black();
    f_LastInterval = engine::Time::realtimeSinceStartupAsDouble();
    i_Frames = 0;
}

void ShowFPS::Update() {
    ++i_Frames;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divides by the time that really passed, not the nominal window: 16 frames in 0.52
        // seconds give about 30.8.
        f_Fps = static_cast<float>(i_Frames / (now - f_LastInterval));
        i_Frames = 0;
        f_LastInterval = now;
    }
}

void ShowFPS::LateUpdate() {
    if (f_ShowFPS)
        engine::GuiLabel::Draw({25, 10, 100, 100}, LabelText(), f_UIStyle);
}

std::string ShowFPS::LabelText() const {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, f_Fps, std::chars_format::fixed, 2);
    // If the conversion fails, the range is empty and the label is just "FPS:".
    return "FPS:" + std::string(digits, result.ec == std::errc{} ? result.ptr : digits);
}
