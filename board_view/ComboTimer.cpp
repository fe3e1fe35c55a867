/*
 * Runs the combo as a store of seconds that matched pairs fill and ticks drain. Pairs add to
 * comboTime between ticks, and Update gathers frame time until a tick is due. The tick then
 * settles the multiplier, redraws the bar and takes its step off. Pausing keeps the time and the
 * multiplier, so a resume carries on from them.
 */
#include "board_view/ComboTimer.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "foundation/VoKWSoundHelper.h"

void ComboTimer::Awake() {
    ResetTimer();
}

// The multiplier is a public field, so it is clamped before it becomes an index: 1 reads 30
// seconds, 10 reads 3.
float ComboTimer::Window() const {
    const int index = std::clamp(comboMultiplier, 1, kMaxMultiplier) - 1;
    return comboTimes[static_cast<std::size_t>(index)];
}

void ComboTimer::ResetTimer() {
    isEnabled = false;
    comboMultiplier = 1;
    comboTime = 0.0f;
    if (progress)
        progress->SetFillAmount(0.0f);
    if (comboCounter)
        comboCounter->SetText("x1");
    if (markerPivot)
        markerPivot->SetActive(false);
    if (circularEffect)
        circularEffect->gameObject()->SetActive(false);
    // A board reset at x10 would otherwise keep the top effect going into the next level's opening.
    if (combo10Effect) {
        combo10Effect->Clear();
        combo10Effect->Stop();
    }
}

void ComboTimer::StartTimer() {
    isEnabled = true;
    comboMultiplier = 1;
    comboTime = 0.0f;
}

void ComboTimer::IncreaseComboTime() {
    const int index = std::clamp(comboMultiplier, 1, kMaxMultiplier) - 1;
    comboTime += Window() * increaseAmounts[static_cast<std::size_t>(index)];
}

void ComboTimer::SetRingSpeed(float speed) {
    // A hidden ring is skipped and keeps the speed it last had.
    if (circularEffect && circularEffect->gameObject()->activeSelf())
        circularEffect->SetFloat(kSpeedParameter, speed);
}

void ComboTimer::PauseTimer() {
    isEnabled = false;
    SetRingSpeed(0.0f);
    if (combo10Effect && combo10Effect->isPlaying()) {
        combo10Effect->Clear();
        combo10Effect->Stop();
    }
}

void ComboTimer::ResumeTimer() {
    isEnabled = true;
    SetRingSpeed(1.0f);
}

void ComboTimer::Update() {
    // Time gathers while the timer is off, so the first frame after a resume ticks at once.
    elapsed += engine::Time::deltaTime();
    // With frames of 0.04 s the third one, at 0.12, ticks.
    if (elapsed <= kTickTime || !isEnabled)
        return;
    Tick();
}

void ComboTimer::Tick() {
    if (comboTime <= 0.0f) {
        comboMultiplier = 1;
        comboTime = 0.0f;
    } else if (comboTime >= Window()) {
        if (comboMultiplier < kMaxMultiplier)
            ++comboMultiplier;
        // Read after the raise, so this is the new window: going from 1 to 2 leaves 7 seconds, not
        // 30. The drain below makes it 6.9, so the next raise needs another pair.
        comboTime = Window();
    }
    UpdateDisplay();
    // One tick drains one step whatever the frame took: the surplus is dropped.
    elapsed = 0.0f;
    // This may dip below zero, but the multiplier falls at the next tick, so a pair matched in
    // between still saves it.
    comboTime -= kTickTime;
}

void ComboTimer::UpdateDisplay() {
    const float share = comboTime > 0.0f ? std::min(1.0f, comboTime / Window()) : 0.0f;
    if (markerPivot) {
        markerPivot->SetActive(share != 0.0f);
        if (share != 0.0f)
            markerPivot->transform()->SetLocalEulerAngles({0.0f, 0.0f, -360.0f * share});
    }
    if (progress)
        progress->SetFillAmount(share);
    if (comboCounter)
        comboCounter->SetText("x" + std::to_string(comboMultiplier));
    if (circularEffect)
        circularEffect->gameObject()->SetActive(comboMultiplier > 1);
    if (combo10Effect) {
        if (comboMultiplier == kMaxMultiplier) {
            // Ticks repeat while the multiplier stays at the top, so this test keeps the sound
            // from playing on each one.
            if (!combo10Effect->isPlaying()) {
                combo10Effect->Play();
                VoKWSoundHelper::Play("combo_max");
            }
        } else {
            combo10Effect->Clear();
            combo10Effect->Stop();
        }
    }
}
