/*
 * Passes vibration requests to the haptics service while the switch is on, and ties the service's
 * set-up and release to this object's life.
 */
#include "foundation/VibrationControl.h"

#include <string>

#include "foundation/AppConfig.h"

void VibrationControl::Awake() {
    engine::Haptics::Initialize();
}

void VibrationControl::OnDestroy() {
    engine::Haptics::Release();
    SingletonZenda<VibrationControl>::OnDestroy();
}

void VibrationControl::Haptic(engine::HapticKind kind) {
    if (isVibrate) {
        engine::Haptics::Play(kind);
    }
}

void VibrationControl::Haptic(int kind) {
    // Tested before the range, so an invalid number draws no warning while the switch is off.
    if (!isVibrate) {
        AppConfig::LogTog("震动已关闭");
        return;
    }
    // The range is checked before the cast, so no value outside the known kinds reaches the
    // service.
    if (kind < 0 || kind > 6) {
        AppConfig::LogWarning("VibrationControl: no haptic kind " + std::to_string(kind));
        return;
    }
    const auto hapticKind = static_cast<engine::HapticKind>(kind);
    engine::Haptics::Play(hapticKind);
    AppConfig::LogTog("类型：" + std::string(engine::HapticKindName(hapticKind)));
}
