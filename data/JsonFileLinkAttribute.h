#pragma once
// File links: a member marked with .FileLink("name") keeps its value in a separate text of that name. The name
// may hold placeholders between two "$" characters, each the name of a field of the owning object whose value
// replaces it ("collections_$id$" with id "b" names "collections_b"). A link name is used only when it is a plain
// file name (see IsSafeLinkName), so a text can never make the reader or the writer reach another folder.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/JsonField.h"
#include "data/TypeCoercionUtility.h"
#include "engine/storage/JsonText.h"

class JsonFileLinkAttribute {
public:
    // The expanded link name of the member on owner; nullopt when the member has no link. A placeholder that names
    // no field of owner is the std::invalid_argument "Custom Field " + name + " is not found".
    template <typename Field, typename Owner>
    static std::optional<std::string> GetJsonLinkName(const Field& field, const Owner& owner) {
        if (field.fileLink.empty())
            return std::nullopt;
        std::string name(field.fileLink);
        for (const std::string& placeholder : PlaceholderNames(field.fileLink)) {
            std::optional<std::string> text;
            std::apply(
                [&](const auto&... fields) {
                    ((!text && fields.name == placeholder ? (text = FieldText(owner.*(fields.member)), 0) : 0), ...);
                },
                std::remove_cv_t<Owner>::JsonFields());
            if (!text)
                throw std::invalid_argument("Custom Field " + placeholder + " is not found");
            ReplaceAll(name, "$" + placeholder + "$", *text);
        }
        return name;
    }

    // The placeholders of a link file name: the runs between the first and second "$", the third and fourth, and
    // so on ("a$x$b$y$c" gives x and y).
    static std::vector<std::string> PlaceholderNames(std::string_view fileLink);

    // A plain file name: one or more of A-Z, a-z, 0-9, "_", "." and "-", and neither "." nor "..".
    static bool IsSafeLinkName(std::string_view name);

    // The text of a field's value where it names something (a link placeholder, an element in the path stack):
    // a string as it is, a bool as "True" or "False", a number in its shortest decimal form, an enumeration by
    // name (else its number), none as the empty text, and anything else as its type name.
    template <typename T> static std::string FieldText(const T& value) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, std::string>)
            return value;
        else if constexpr (std::is_same_v<U, bool>)
            return value ? "True" : "False";
        else if constexpr (JsonInteger<U>) {
            if constexpr (std::is_signed_v<U>)
                return engine::JsonText::FormatInt(static_cast<std::int64_t>(value));
            else
                return std::to_string(static_cast<unsigned long long>(value));
        } else if constexpr (std::is_same_v<U, float>)
            return engine::JsonText::FormatFloat(value);
        else if constexpr (std::is_same_v<U, double>)
            return engine::JsonText::FormatDouble(value);
        else if constexpr (std::is_enum_v<U>) {
            if constexpr (JsonNamedEnum<U>) {
                if (auto name = TypeCoercionUtility::EnumName(value))
                    return *name;
            }
            return FieldText(static_cast<std::underlying_type_t<U>>(value));
        } else if constexpr (JsonOptional<U> || JsonPointer<U>)
            return value ? FieldText(*value) : std::string();
        else
            return std::string(TypeCoercionUtility::TypeName<U>());
    }

private:
    static void ReplaceAll(std::string& text, const std::string& from, const std::string& to);
};
