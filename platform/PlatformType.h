#pragma once
enum class PlatformType {
    NONE = 0,
    EDITOR = 1,
    ANDROID = 2,
    IOS = 3,
};
