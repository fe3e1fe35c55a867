#pragma once
// The kind of device the bridge runs on. This system always runs as ANDROID (PlatformControl::CurrentPlatformType).
enum class PlatformType {
    NONE = 0,
    EDITOR = 1,
    ANDROID = 2,
    IOS = 3,
};
