#include "engine/render/Screen.h"

#include "engine/log/Log.h"

#include <string>

namespace engine {

struct Screen::State {
    int width = kDesignWidth;
    int height = kDesignHeight;
    Rect safeArea{0.0f, 0.0f, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    float dpi = 0.0f;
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
    s.orientation = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    return true;
}

void Screen::SetSafeArea(Rect area) {
    GetState().safeArea = area;
}

bool Screen::SetSafeAreaInsets(int top, int bottom) {
    State& s = GetState();
    if (top < 0 || bottom < 0 || top + bottom >= s.height) {
        Log::Error("Safe area bands " + std::to_string(top) + "," + std::to_string(bottom) +
                   " refused: they must be 0 or more and leave part of the " + std::to_string(s.height) +
                   "-pixel screen between them");
        return false;
    }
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
