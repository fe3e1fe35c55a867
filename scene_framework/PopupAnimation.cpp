/*
 * Turns tween sequences into routines that can be waited on: a movement ends with a callback that
 * sets a flag, and the routine checks that flag once a frame. Slide distances come from the screen
 * size measured through the camera, so the camera and the target must be set before the first
 * movement. Sides are indices into the directions table (0 up, 1 down, 2 left, 3 right), one less
 * than the matching DIRECTION values.
 */
#include "scene_framework/PopupAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/ZendaCoroutine.h"

#include <memory>
#include <utility>

void PopupAnimation::Awake() {
    screenSize = GetScreenSize();
    if (engine::GameObject* moving = target.Get()) {
        originalPos = moving->transform()->localPosition();
    }
}

void PopupAnimation::SetCam(engine::Camera* value) {
    cam = value;
    screenSize = GetScreenSize();
}

void PopupAnimation::SetTarget(engine::GameObject* value) {
    target = value;
    // Clearing the target keeps the last resting place.
    if (value != nullptr) {
        originalPos = value->transform()->localPosition();
    }
}

engine::Vector2 PopupAnimation::GetScreenSize() const {
    engine::Camera* camera = cam.Get();
    // Without a camera the size is zero, and so is every slide offset computed from it.
    if (camera == nullptr) {
        return {};
    }
    const float nearDistance = camera->nearClipPlane();
    engine::Vector3 lowerLeft = camera->ViewportToWorldPoint({0.0f, 0.0f, nearDistance});
    engine::Vector3 upperRight = camera->ViewportToWorldPoint({1.0f, 1.0f, nearDistance});
    return {upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

float PopupAnimation::ScreenLength(int directionIndex) const {
    return directionIndex < 2 ? screenSize.y : screenSize.x;
}

engine::Vector3 PopupAnimation::GetRandomDestination() const {
    // The one index picks both the direction and its length, so they always belong to the same
    // axis: on a 7.2 x 12.8 view, 2 gives (-7.2, 0, 0) and 0 gives (0, 12.8, 0).
    const int k = engine::Random::Range(0, 4);
    return directions[static_cast<std::size_t>(k)] * ScreenLength(k);
}

engine::Routine PopupAnimation::CoShowAnimation() {
    return RunUntilDone(true);
}
engine::Routine PopupAnimation::CoHideAnimation() {
    return RunUntilDone(false);
}

engine::Routine PopupAnimation::RunUntilDone(bool show) {
    // Shared with the completion: the tween may outlive this routine when the popup goes meanwhile.
    auto done = std::make_shared<bool>(false);
    auto onComplete = [done] { *done = true; };
    if (show) {
        AnimateShow(onComplete);
    } else {
        AnimateClose(onComplete);
    }
    // A show without a target calls back before AnimateShow returns, so the flag is already set
    // here and the routine ends without waiting a frame.
    while (!*done) {
        co_await engine::NextFrame();
    }
}

// The offset is added to the current position, so the caller must put the panel at rest first.
// With a view 12.8 high, side 1 moves a panel resting at the origin to y = -12.8 and slides it up
// to 0. Only the slide's own axis is tweened; the other coordinate keeps its resting value.
void PopupAnimation::SlideIn(engine::Sequence& sequence, int side) {
    engine::Transform* moving = target->transform();
    const engine::Vector3 offset = directions[static_cast<std::size_t>(side)] * ScreenLength(side);
    moving->SetLocalPosition(moving->localPosition() + offset);
    engine::Tweener slide = side < 2 ? engine::Tweens::LocalMoveY(moving, 0.0f, showDuration)
                                     : engine::Tweens::LocalMoveX(moving, 0.0f, showDuration);
    // The period scales with the duration: the default 0.7 seconds gives 0.4375.
    slide.SetEase(showEase, kAmplitude, showDuration * timeAdjustment);
    sequence.Append(slide);
}

void PopupAnimation::AnimateShow(std::function<void()> onComplete) {
    if (engine::GameObject* background = bg.Get()) {
        background->SetActive(true);
    }
    // The show sequence carries this id, so a repeated show stops the earlier one before the panel
    // is moved again.
    engine::Tweens::Kill(GetInstanceID());
    if (!target) {
        engine::Log::Error("PopupAnimation.AnimateShow : no target on \"" + name() + "\"");
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Undoes whatever an interrupted movement left; otherwise a panel stopped at y = -6 would
    // start its next slide from below at -18.8 instead of -12.8.
    target->transform()->SetLocalPosition(originalPos);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetId(GetInstanceID());
    sequence.SetLink(this);
    // UP and DOWN name the way the panel travels, so they start from the opposite side, while LEFT
    // and RIGHT name the side it comes from.
    switch (showDirection) {
    case DIRECTION::UP: // comes up from below
        SlideIn(sequence, 1);
        break;
    case DIRECTION::DOWN: // comes down from above
        SlideIn(sequence, 0);
        break;
    case DIRECTION::LEFT: // comes in from the left
        SlideIn(sequence, 2);
        break;
    case DIRECTION::RIGHT: // comes in from the right
        SlideIn(sequence, 3);
        break;
    case DIRECTION::RANDOM: // comes in from a side picked at random
        SlideIn(sequence, engine::Random::Range(0, 4));
        break;
    case DIRECTION::NONE:
        break;
    }
    // Appended for NONE as well, so a show without movement still reports its end.
    sequence.AppendCallback([this, onComplete = std::move(onComplete)] {
        engine::Vector3 away = target ? target->transform()->localPosition() - originalPos : engine::Vector3{};
        // The limit is a tenth of the screen's diagonal, about 1.47 units on a 7.2 x 12.8 view.
        // Since a slide ends at 0 and not at the resting place, a panel resting at y = 2 that
        // slides vertically goes over it.
        if (away.magnitude() > 0.1f * engine::Vector3(screenSize).magnitude()) {
            // The panel ended away from its resting place: let two frames pass before the popup counts as shown.
            engine::Log::Info("FIXME : PopupAnimation Wait 2 frame");
            ZendaCoroutine::Instance()->MethodFrame(engine::Delegate<>::Bind(this, "AnimateShow.onComplete",
                                                                             [onComplete] {
                                                                                 if (onComplete) {
                                                                                     onComplete();
                                                                                 }
                                                                             }),
                                                    2);
        } else if (onComplete) {
            onComplete();
        }
    });
}

void PopupAnimation::AnimateClose(std::function<void()> onComplete) {
    if (engine::GameObject* background = bg.Get()) {
        // The backdrop goes at the start of the close, while the panel is still sliding out.
        background->SetActive(false);
    }
    engine::Tweens::Kill(GetInstanceID());
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetLink(this);
    engine::Transform* moving = target ? target->transform() : nullptr;
    // With no target or no direction the sequence holds just the callback, so the close still
    // completes and a waiting routine ends.
    if (moving != nullptr && closeDirection != DIRECTION::NONE) {
        engine::Vector3 destination;
        switch (closeDirection) {
        case DIRECTION::UP:
            destination = directions[0] * ScreenLength(0);
            break;
        case DIRECTION::DOWN:
            destination = directions[1] * ScreenLength(1);
            break;
        case DIRECTION::LEFT:
            destination = directions[2] * ScreenLength(2);
            break;
        case DIRECTION::RIGHT:
            destination = directions[3] * ScreenLength(3);
            break;
        // NONE was excluded above, so this is the RANDOM case.
        default:
            destination = GetRandomDestination();
            break;
        }
        // The destination is an absolute local position, not an offset: closing DOWN on a view
        // 12.8 high ends at (0, -12.8, 0) wherever the panel starts, even halfway through a show.
        engine::Tweener slide = engine::Tweens::LocalMove(moving, destination, closeDuration);
        slide.SetEase(closeEase, kAmplitude, closeDuration * timeAdjustment);
        sequence.Append(slide);
    }
    sequence.AppendCallback([onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
    });
}
