#include "engine/app/WindowEventHandler.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace engine {

namespace {

// SDL numbers the buttons left 1, middle 2, right 3, then the side buttons; ours are primary 0, secondary 1,
// middle 2, side 3 and 4. -1 for any other.
int OurButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

// Whether a point in view pixels from the top-left lies on the view rather than on the bars beside it.
bool OnView(float x, float y) {
    return x >= 0.0f && y >= 0.0f && x < static_cast<float>(Screen::width()) &&
           y < static_cast<float>(Screen::height());
}

// SDL puts a finger beside the view on the view's edge.
bool FingerOnView(float x, float y) {
    return x > 0.0f && y > 0.0f && x < 1.0f && y < 1.0f;
}

} // namespace

Vector2 WindowEventHandler::FromTopDown(float x, float y) const {
    return {x, static_cast<float>(Screen::height()) - y};
}

void WindowEventHandler::Close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    Application::SetPaused(true);
    Application::Quit();
}

void WindowEventHandler::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        Close();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!closing_) {
                Application::SetPaused(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            Graphics::RequestPresent();
            if (!closing_) {
                Application::SetPaused(false);
            }
            break;
        // The window's picture was lost or has a new size: the next frame draws it again even when unchanged.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Graphics::RequestPresent();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Close();
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        Graphics::RequestPresent();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            const int button = OurButton(event.button.button);
            const auto x = static_cast<float>(event.button.x);
            const auto y = static_cast<float>(event.button.y);
            if (button >= 0 && (event.type == SDL_MOUSEBUTTONUP || OnView(x, y))) {
                Input::FeedMouseButton(button, FromTopDown(x, y), event.type == SDL_MOUSEBUTTONDOWN);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::FeedMouseMove(FromTopDown(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                             : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
        if (phase == PointerPhase::Down && !FingerOnView(event.tfinger.x, event.tfinger.y)) {
            break;
        }
        Input::FeedTouch(static_cast<int>(event.tfinger.fingerId),
                         FromTopDown(event.tfinger.x * static_cast<float>(Screen::width()),
                                     event.tfinger.y * static_cast<float>(Screen::height())),
                         phase);
        break;
    }
    case SDL_KEYDOWN:
        if (event.key.repeat == 0) {
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                Input::FeedKeyDown(KeyCode::Escape);
            } else {
                Input::FeedKeyDown();
            }
        }
        // The editing keys reach text fields in the typed text, held keys repeating.
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            Input::FeedText("\b");
        } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            Input::FeedText("\n");
        }
        break;
    case SDL_TEXTINPUT:
        Input::FeedText(event.text.text);
        break;
    default:
        break;
    }
}

} // namespace engine
