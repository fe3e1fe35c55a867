#pragma once
// The draining combo bar of the play screen with its multiplier 1 to 10. Each matched pair refills a share of the
// current multiplier's window; a window that stays full past a tick raises the multiplier one step, one that runs
// dry drops it straight back to 1. The bar drains in ticks of 0.1 s of combo time, one tick per frame at most.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"

class ComboTimer : public engine::Behaviour {
public:
    static constexpr int kMaxMultiplier = 10;
    static constexpr float kTickTime = 0.1f;
    // The animator's float parameter that runs (1) or holds (0) the ring effect.
    static constexpr const char* kSpeedParameter = "speed";

    ComboTimer() = default;
    ComboTimer(const ComboTimer&) = default;

    // Disabled, multiplier 1, no combo time, the bar empty with "x1", marker and ring hidden. Also when it wakes.
    void ResetTimer();
    // Enabled at multiplier 1 with no combo time; the display follows at the next tick.
    void StartTimer();
    // One matched pair: adds the current window times its refill share.
    void IncreaseComboTime();
    // Pause and stop are one: disabled, the ring held, the top effect cleared.
    void PauseTimer();
    void StopTimer() { PauseTimer(); }
    void ResumeTimer();
    // A normal pair scores ComboMultiplier x 10.
    int ComboMultiplier() const { return comboMultiplier; }
    // No animation of its own: the bar's next tick shows the refill.
    void PlayIncreaseComboAnimation() {}

    // Fill of the share of the window still left (a filled sprite, 0 to 1).
    engine::Ref<engine::Sprite> progress;
    // Turned about z by -360 x the share; hidden at 0.
    engine::Ref<engine::GameObject> markerPivot;
    // "x{0}".
    engine::Ref<engine::TextMesh> comboCounter;
    // Shown while the multiplier is above 1.
    engine::Ref<engine::Animator> circularEffect;
    // The top multiplier's effect, with "combo_max".
    engine::Ref<engine::ParticleSystem> combo10Effect;
    engine::Ref<engine::Transform> counterRoot;

    int comboMultiplier = 1;
    // The window of each multiplier (index multiplier - 1), in seconds of tick time.
    std::array<float, kMaxMultiplier> comboTimes{30.0f, 7.0f, 6.5f, 6.0f, 5.5f, 5.0f, 4.5f, 4.0f, 3.5f, 3.0f};
    // The share of the window one pair adds.
    std::array<float, kMaxMultiplier> increaseAmounts{0.375f, 0.375f, 0.375f, 0.375f, 0.375f,
                                                      0.375f, 0.375f, 0.375f, 0.375f, 0.375f};
    float comboTime = 0.0f;
    float elapsed = 0.0f;
    bool isEnabled = false;

protected:
    void Awake() override;
    void Update() override;

private:
    float Window() const;
    void Tick();
    void UpdateDisplay();
    void SetRingSpeed(float speed);
};
