#pragma once
// The vibration switch: a persistent singleton in front of the haptics service. It sets the service up when it
// wakes and releases it when it is destroyed; while the switch is off nothing vibrates.
#include "engine/services/Haptics.h"
#include "foundation/SingletonZenda.h"

class VibrationControl : public SingletonZenda<VibrationControl> {
public:
    bool IsVibrate() const { return isVibrate; }
    void SetIsVibrate(bool value) { isVibrate = value; }

    // Plays the pattern of that kind while the switch is on.
    void Haptic(engine::HapticKind kind);
    // The numbered form (0 selection, 1 success, 2 warning, 3 failure, 4 light, 5 medium, 6 heavy impact), with a
    // debug log line: "震动已关闭" while the switch is off, else "类型：" and the kind's name after playing it. A
    // number outside 0..6 is logged as a warning and plays nothing.
    void Haptic(int kind);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool isVibrate = true;
};
