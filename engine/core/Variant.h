#pragma once
// A dynamically typed value for messages by method name and event payloads: none, bool, int, 64-bit int,
// float, double, string, a typed enum value, a record (any copyable struct), an array of values, or a
// reference to a scene object or component. Reads are exact: an int is not a float, an enum of one type is
// not one of another, and a destroyed object reads as null.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class Variant;
using VariantArray = std::vector<Variant>;

struct EnumValue {
    std::type_index type;
    std::int64_t value;
    bool operator==(const EnumValue&) const = default;
};

class Variant {
public:
    enum class Kind { None, Bool, Int, Long, Float, Double, String, Enum, Record, Array, Object };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool v) : value_(v) {}
    Variant(int v) : value_(v) {}
    Variant(std::int64_t v) : value_(v) {}
    Variant(float v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(VariantArray v) : value_(std::move(v)) {}
    template <class E>
    requires std::is_enum_v<E> Variant(E e) : value_(EnumValue{typeid(E), static_cast<std::int64_t>(e)}) {}
    // A scene object or component (or an interface of one): held weakly.
    template <class T>
    requires(std::is_class_v<T>&& std::is_polymorphic_v<T>) Variant(T* object) : value_(Ref<T>(object)) {}
    template <class T> Variant(const Ref<T>& ref) : value_(static_cast<const RefBase&>(ref)) {}

    // Any copyable struct, read back with GetRecord<T>().
    template <class T> static Variant Record(T record) {
        Variant v;
        v.value_ = std::any(std::move(record));
        return v;
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsNone() const { return kind() == Kind::None; }
    // A readable name of the held type, for error messages.
    std::string TypeName() const;
    // A display text: numbers in their shortest form, bools as True/False, objects by name, none empty.
    std::string ToString() const;

    // Exact reads: a pointer to the held value, or null for another type.
    template <class T> const T* GetIf() const {
        if constexpr (std::is_enum_v<T>) {
            return nullptr; // enums are read by value, see Get
        } else {
            return std::get_if<T>(&value_);
        }
    }
    // The held value as T, or `fallback` when it holds another type. Enums must match their exact type.
    template <class T> T Get(T fallback = T{}) const {
        if constexpr (std::is_enum_v<T>) {
            const EnumValue* e = std::get_if<EnumValue>(&value_);
            return e != nullptr && e->type == typeid(T) ? static_cast<T>(e->value) : fallback;
        } else {
            const T* p = std::get_if<T>(&value_);
            return p != nullptr ? *p : fallback;
        }
    }
    template <class T> bool Is() const {
        if constexpr (std::is_enum_v<T>) {
            const EnumValue* e = std::get_if<EnumValue>(&value_);
            return e != nullptr && e->type == typeid(T);
        } else {
            return std::holds_alternative<T>(value_);
        }
    }
    template <class T> const T* GetRecord() const {
        const std::any* a = std::get_if<std::any>(&value_);
        return a != nullptr ? std::any_cast<T>(a) : nullptr;
    }
    const VariantArray* GetArray() const { return std::get_if<VariantArray>(&value_); }
    // The referenced object as T (derived classes and interfaces match), null when not held, another type,
    // or destroyed.
    template <class T> T* GetObject() const {
        const RefBase* r = std::get_if<RefBase>(&value_);
        if (r == nullptr || r->GetObject() == nullptr) {
            return nullptr;
        }
        return dynamic_cast<T*>(r->GetObject());
    }
    // True when it holds an object reference, even a dead one.
    bool IsObject() const { return kind() == Kind::Object; }

    bool operator==(const Variant& other) const;

private:
    std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string, EnumValue, std::any, VariantArray,
                 RefBase>
        value_;
};

} // namespace engine
