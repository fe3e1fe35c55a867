/*
 * Answers a component's questions about the object it sits on, with null or an empty name while it
 * has none, and turns C++ type names into dotted ones.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

Component::Component(const Component& other) : Object(other), copier_(other.copier_) {}

Transform* Component::transform() const {
    return gameObject_ != nullptr ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    return gameObject_ != nullptr ? gameObject_->name() : empty;
}

std::string Component::FullTypeName() const {
    return DesignTypeName(typeid(*this));
}

std::string DesignTypeName(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                     std::free);
    // A name that cannot be demangled is used as it came.
    std::string text = status == 0 && demangled ? demangled.get() : mangledName;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A pair of colons becomes one dot and the extra step skips the second colon; a single
        // colon is kept.
        if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace engine
