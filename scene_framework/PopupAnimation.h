#pragma once
// The standard movement of a popup's panel: it slides in from one side of the screen when the popup opens and out
// to a side when it closes, with elastic eases (amplitude 0.8, period = duration x 0.625). The screen size and the
// panel's resting place are taken when the component wakes; every show first puts the panel back at rest, then one
// screen away on the side it comes from, and slides it in to local (0, 0) (popup panels rest at their popup's
// origin). A close slides the panel from where it is to a point one screen away from the origin.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "scene_framework/IAnimationHandler.h"

#include <array>
#include <functional>

class PopupAnimation : public engine::Behaviour, public IAnimationHandler {
public:
    enum class DIRECTION { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4, RANDOM = 5 };
    // The ease period as a fraction of the movement's duration.
    static constexpr float timeAdjustment = 0.625f;
    static constexpr float kAmplitude = 0.8f;

    PopupAnimation() = default;
    PopupAnimation(const PopupAnimation&) = default;

    engine::Routine CoShowAnimation() override;
    engine::Routine CoHideAnimation() override;
    void AnimateShow(std::function<void()> onComplete);
    void AnimateClose(std::function<void()> onComplete);
    // The camera view's width and height in world units, at its near clipping distance.
    engine::Vector2 GetScreenSize() const;
    // One of the four unit directions, picked uniformly from the engine's shared generator, times the screen height
    // (up, down) or width (left, right).
    engine::Vector3 GetRandomDestination() const;

    // Setting the camera or the target measures the screen or the resting place again, as waking does (screens
    // built in code set them after the component is made).
    engine::Camera* Cam() const { return cam.Get(); }
    void SetCam(engine::Camera* value);
    engine::GameObject* Target() const { return target.Get(); }
    void SetTarget(engine::GameObject* value);
    engine::GameObject* BG() const { return bg.Get(); }
    void SetBG(engine::GameObject* value) { bg = value; }
    DIRECTION ShowDirection() const { return showDirection; }
    void SetShowDirection(DIRECTION value) { showDirection = value; }
    DIRECTION CloseDirection() const { return closeDirection; }
    void SetCloseDirection(DIRECTION value) { closeDirection = value; }
    float ShowDuration() const { return showDuration; }
    void SetShowDuration(float value) { showDuration = value; }
    float CloseDuration() const { return closeDuration; }
    void SetCloseDuration(float value) { closeDuration = value; }
    engine::Ease ShowEase() const { return showEase; }
    void SetShowEase(engine::Ease value) { showEase = value; }
    engine::Ease CloseEase() const { return closeEase; }
    void SetCloseEase(engine::Ease value) { closeEase = value; }

    // Taken when the component wakes.
    engine::Vector3 OriginalPos() const { return originalPos; }
    engine::Vector2 ScreenSize() const { return screenSize; }

protected:
    void Awake() override;

private:
    engine::Routine RunUntilDone(bool show);
    // The screen height along the directions up and down (0, 1), the width along left and right (2, 3).
    float ScreenLength(int directionIndex) const;
    // The panel starts one screen away along directions[side] and slides along that axis to 0.
    void SlideIn(engine::Sequence& sequence, int side);

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> bg;
    DIRECTION showDirection = DIRECTION::NONE;
    DIRECTION closeDirection = DIRECTION::NONE;
    float showDuration = 0.7f;
    float closeDuration = 0.35f;
    engine::Ease showEase = engine::Ease::OutElastic;
    engine::Ease closeEase = engine::Ease::InElastic;

    static constexpr std::array<engine::Vector3, 4> directions{
        engine::Vector3{0.0f, 1.0f, 0.0f}, engine::Vector3{0.0f, -1.0f, 0.0f}, engine::Vector3{-1.0f, 0.0f, 0.0f},
        engine::Vector3{1.0f, 0.0f, 0.0f}};
    engine::Vector3 originalPos;
    engine::Vector2 screenSize;
};
