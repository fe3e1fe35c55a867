/*
 * Resolves a member name against a table of one entry and reads or writes the colour through the
 * target's interface. Read and Write both ask HasProperty first, so a null object or an unknown
 * name is logged and never dereferenced.
 */
#include "foundation/ObjectExt.h"

#include <string>

#include "foundation/AppConfig.h"

namespace Kelpwise {

namespace {

constexpr std::string_view kColor = "color";

// Returns false in both cases so that Write can log and fail in one statement; Read ignores the
// result and answers an empty optional.
bool Report(const void* src, std::string_view propName) {
    if (src == nullptr) {
        AppConfig::LogError("ObjectExt: no object to reach \"" + std::string(propName) + "\" on");
    } else {
        AppConfig::LogError("ObjectExt: the object has no member \"" + std::string(propName) + "\"");
    }
    return false;
}

} // namespace

bool ObjectExt::HasProperty(const engine::IColorTarget* src, std::string_view propName) {
    return src != nullptr && propName == kColor;
}

std::optional<engine::Color> ObjectExt::Read(const engine::IColorTarget* src, std::string_view propName) {
    if (!HasProperty(src, propName)) {
        Report(src, propName);
        return std::nullopt;
    }
    return src->GetColor();
}

bool ObjectExt::Write(engine::IColorTarget* src, std::string_view propName, const engine::Color& value) {
    if (!HasProperty(src, propName)) {
        return Report(src, propName);
    }
    src->SetColor(value);
    return true;
}

void ObjectExt::ReportType(std::string_view propName) {
    AppConfig::LogError("ObjectExt: the member \"" + std::string(propName) + "\" does not convert to that type");
}

} // namespace Kelpwise
