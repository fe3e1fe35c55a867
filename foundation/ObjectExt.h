#pragma once
// Reads and writes a member of an object by its name. The game reaches members by name only for the colour of the
// part that CommonFunc::FindColoredObject answers (a toolkit sprite, a text mesh or a material), so the members are
// an explicit table over the colour targets rather than general reflection. The members it knows:
//
//   "color"  engine::Color (red, green, blue, alpha as floats): a readable and writable property of every colour
//            target (sprites, text meshes, materials, canvas images and texts). The colour is held by the object
//            itself, so writing the field of that name and writing the property are the same change.
//
// A value is converted to or from T when the two convert (engine::Color, engine::Color32). An unknown name,
// a missing object or a type that does not convert is a programming error: it is logged and answers the default
// value (reads) or changes nothing (writes).
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/IColorTarget.h"

namespace Kelpwise {

class ObjectExt {
public:
    template <class T> static T GetPropValue(const engine::IColorTarget* src, std::string_view propName) {
        if constexpr (std::is_constructible_v<T, engine::Color>) {
            const std::optional<engine::Color> value = Read(src, propName);
            return value ? static_cast<T>(*value) : T{};
        } else {
            ReportType(propName);
            return T{};
        }
    }
    template <class T> static void SetPropValue(engine::IColorTarget* src, std::string_view propName, const T& val) {
        if constexpr (std::is_constructible_v<engine::Color, T>) {
            Write(src, propName, static_cast<engine::Color>(val));
        } else {
            ReportType(propName);
        }
    }
    // Writes the instance field of that name; every known member is a field of its object (see above).
    template <class T> static void SetFieldValue(engine::IColorTarget* src, std::string_view propName, const T& val) {
        SetPropValue<T>(src, propName, val);
    }
    // Whether `src` has a readable and writable member of that name (nothing is logged).
    static bool HasProperty(const engine::IColorTarget* src, std::string_view propName);

private:
    static std::optional<engine::Color> Read(const engine::IColorTarget* src, std::string_view propName);
    static bool Write(engine::IColorTarget* src, std::string_view propName, const engine::Color& value);
    static void ReportType(std::string_view propName);
};

} // namespace Kelpwise
