#pragma once
// The device's display as the phone describes it: size in pixels and dots per inch on each axis.
namespace KWCommon {

struct DisplayMetrics {
    int widthPixels = 0;
    int heightPixels = 0;
    float xdpi = 0.0f;
    float ydpi = 0.0f;
};

} // namespace KWCommon
