/*
 * Holds the size of the game's screen and its place in the window in one static State.
 * SetWindowSize works out the view with ViewInWindow and hands its size to SetSize, which also
 * resets the safe area, the orientation and the window values. Safe area and orientation overrides
 * therefore have to be set after the size, while the DPI survives a size change.
 */
#include "engine/render/Screen.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

struct Screen::State {
    int width = kDesignWidth;
    int height = kDesignHeight;
    Rect safeArea{0.0f, 0.0f, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    float dpi = 0.0f;
    int windowWidth = kDesignWidth;
    int windowHeight = kDesignHeight;
    Rect view{0.0f, 0.0f, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
};

Screen::State& Screen::GetState() {
    static State state;
    return state;
}

int Screen::width() {
    return GetState().width;
}

int Screen::height() {
    return GetState().height;
}

Rect Screen::safeArea() {
    return GetState().safeArea;
}

ScreenOrientation Screen::orientation() {
    return GetState().orientation;
}

float Screen::dpi() {
    return GetState().dpi;
}

int Screen::windowWidth() {
    return GetState().windowWidth;
}

int Screen::windowHeight() {
    return GetState().windowHeight;
}

Rect Screen::viewRect() {
    return GetState().view;
}

Rect Screen::ViewInWindow(int windowWidth, int windowHeight) {
    const auto w = static_cast<float>(windowWidth);
    const auto h = static_cast<float>(windowHeight);
    // A size below 1 is passed through as it is, so that SetSize is the one place that refuses and
    // logs it.
    if (windowWidth < 1 || windowHeight < 1 || w <= h * kWidestShape) {
        return Rect(0.0f, 0.0f, w, h);
    }
    // For a 1921 x 1080 window the view is 1080 * 0.75 = 810 wide. The 1111 pixels left are halved
    // by integer division, giving 555 on the left and 556 on the right.
    const int viewWidth = std::max(1, static_cast<int>(std::lround(h * kWidestShape)));
    return Rect(static_cast<float>((windowWidth - viewWidth) / 2), 0.0f, static_cast<float>(viewWidth), h);
}

bool Screen::SetWindowSize(int width, int height) {
    const Rect view = ViewInWindow(width, height);
    // This must come before the window fields are written, because SetSize sets them to the view's
    // own size. When it refuses, nothing has been changed yet.
    if (!SetSize(static_cast<int>(view.width), static_cast<int>(view.height))) {
        return false;
    }
    State& s = GetState();
    s.windowWidth = width;
    s.windowHeight = height;
    s.view = view;
    return true;
}

bool Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused: both must be 1 or more");
        return false;
    }
    State& s = GetState();
    s.width = width;
    s.height = height;
    s.safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    // A square screen counts as portrait.
    s.orientation = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    s.windowWidth = width;
    s.windowHeight = height;
    s.view = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    return true;
}

void Screen::SetSafeArea(Rect area) {
    GetState().safeArea = area;
}

bool Screen::SetSafeAreaInsets(int top, int bottom) {
    State& s = GetState();
    // Bands that add up to exactly the height are refused too, since they would leave a safe area
    // of no height.
    if (top < 0 || bottom < 0 || top + bottom >= s.height) {
        Log::Error("Safe area bands " + std::to_string(top) + "," + std::to_string(bottom) +
                   " refused: they must be 0 or more and leave part of the " + std::to_string(s.height) +
                   "-pixel screen between them");
        return false;
    }
    // Screen y runs up from the bottom, so the bottom band is the offset and the top band only
    // shortens the height: bands of 100 and 60 on 1280 pixels give y 60 and height 1120.
    s.safeArea = Rect(0.0f, static_cast<float>(bottom), static_cast<float>(s.width),
                      static_cast<float>(s.height - top - bottom));
    return true;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    GetState().orientation = orientation;
}

void Screen::SetDpi(float dpi) {
    GetState().dpi = dpi;
}

void Screen::Reset() {
    GetState() = State{};
}

} // namespace engine
