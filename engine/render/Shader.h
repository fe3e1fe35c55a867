#pragma once
// How a material draws, found by name. The engine knows a fixed set: "Engine/Unlit" draws the texture tinted by the
// material colour (blended, queue 3000), "Engine/Opaque" draws it untinted first (queue 2000), and the grey variant
// draws like "Engine/Unlit" in grey tones.
#include <string>
#include <string_view>

namespace engine {

class Shader {
public:
    static constexpr const char* kDefaultName = "Engine/Unlit";
    static constexpr const char* kOpaqueName = "Engine/Opaque";
    static constexpr const char* kGreyName = "UI_Shader/ZGUI/ImageGray";

    // Null (with a warning in the log) for a name the engine does not know.
    static const Shader* Find(std::string_view name);
    static const Shader* Default();

    const std::string& name() const { return name_; }
    // Draws in grey tones.
    bool grey() const { return grey_; }
    // Has the colour property "_Color".
    bool hasColor() const { return hasColor_; }
    // The render queue of materials that do not set their own.
    int renderQueue() const { return renderQueue_; }

    Shader(std::string name, bool grey, bool hasColor, int renderQueue)
        : name_(std::move(name)), grey_(grey), hasColor_(hasColor), renderQueue_(renderQueue) {}

private:
    std::string name_;
    bool grey_;
    bool hasColor_;
    int renderQueue_;
};

} // namespace engine
