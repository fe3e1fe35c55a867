/*
 * Turns a Variant into text for messages and display, and compares two of them. The functions
 * choose by kind(), which is the index of the held alternative, so the Kind list and the type list
 * of the std::variant must stay in the same order, or std::get throws. Object references are
 * looked up at the moment of the call, so their text and equality change once the object is
 * destroyed.
 */
#include "engine/core/Variant.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <charconv>

namespace engine {

namespace {

template <class F> std::string ShortestText(F value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same value, so
    // 0.1f gives 0.1. That is at most 24 characters for a double, so the buffer does not run out.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string Variant::TypeName() const {
    switch (kind()) {
    case Kind::None:
        return "none";
    case Kind::Bool:
        return "bool";
    case Kind::Int:
        return "int";
    case Kind::Long:
        return "long";
    case Kind::Float:
        return "float";
    case Kind::Double:
        return "double";
    case Kind::String:
        return "string";
    case Kind::Enum:
        return "enum " + DesignTypeName(std::get<EnumValue>(value_).type.name());
    case Kind::Record:
        return "record " + DesignTypeName(std::get<std::any>(value_).type());
    case Kind::Array:
        return "array";
    case Kind::Object:
        return "object";
    }
    return "none";
}

std::string Variant::ToString() const {
    switch (kind()) {
    case Kind::None:
        return {};
    case Kind::Bool:
        return std::get<bool>(value_) ? "True" : "False";
    case Kind::Int:
        return std::to_string(std::get<int>(value_));
    case Kind::Long:
        return std::to_string(std::get<std::int64_t>(value_));
    case Kind::Float:
        return ShortestText(std::get<float>(value_));
    case Kind::Double:
        return ShortestText(std::get<double>(value_));
    case Kind::String:
        return std::get<std::string>(value_);
    case Kind::Enum:
        return std::to_string(std::get<EnumValue>(value_).value);
    case Kind::Record:
        return DesignTypeName(std::get<std::any>(value_).type());
    case Kind::Array: {
        std::string text = "[";
        const auto& items = std::get<VariantArray>(value_);
        for (std::size_t i = 0; i < items.size(); ++i) {
            text += (i == 0 ? "" : ", ") + items[i].ToString();
        }
        return text + "]";
    }
    case Kind::Object: {
        Object* o = std::get<RefBase>(value_).GetObject();
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            return go->name();
        }
        if (auto* c = dynamic_cast<Component*>(o)) {
            return c->name() + " (" + c->FullTypeName() + ")";
        }
        // A cast of null gives null, so a dead reference ends up here.
        return "null";
    }
    }
    return {};
}

bool Variant::operator==(const Variant& other) const {
    // Kinds are not converted: int 1 and 64-bit 1 differ. Equal kinds also make the std::get below
    // valid.
    if (kind() != other.kind()) {
        return false;
    }
    return std::visit(
        [&other](const auto& mine) -> bool {
            using T = std::decay_t<decltype(mine)>;
            const T& theirs = std::get<T>(other.value_);
            if constexpr (std::is_same_v<T, std::any>) {
                // A record differs even from itself, and so does an array that holds one.
                return false; // records have no general equality
            } else if constexpr (std::is_same_v<T, RefBase>) {
                // Compares identity, so two dead references are equal, both being null.
                return mine.GetObject() == theirs.GetObject();
            } else if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else {
                return mine == theirs;
            }
        },
        value_);
}

} // namespace engine
