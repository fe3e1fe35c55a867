#pragma once
// A canvas image drawn in grey tones: whatever material it would draw with, the grey shader takes its place.
#include "engine/ui/Image.h"

#include <memory>

class UIImageGray : public engine::Image {
public:
    UIImageGray() = default;
    UIImageGray(const UIImageGray&) = default;

    // A copy of the base class's material (a default one when none is set) on the shader "UI_Shader/ZGUI/ImageGray".
    std::shared_ptr<const engine::Material>
    GetModifiedMaterial(std::shared_ptr<const engine::Material> base) const override;
};
