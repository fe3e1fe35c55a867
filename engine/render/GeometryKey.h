#pragma once
// Everything a renderer's triangles are made from, as bytes: two equal keys build the same triangles. Values are
// taken byte for byte (so -0 and 0 differ, which only costs a rebuild), and a shared object named by its address is
// also held, so that its address cannot be reused by another object while the key stands.
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GeometryKey {
public:
    template <class T> void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));
    }
    void Add(std::string_view text) {
        Add(text.size());
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    // The object's address, kept alive with the key (unless the key is only for comparing).
    template <class T> void Hold(const std::shared_ptr<T>& object) {
        Add(static_cast<const void*>(object.get()));
        if (object != nullptr && holds_) {
            held_.push_back(object);
        }
    }
    // A key made only to be compared with a kept one, and dropped then, need not keep what it names alive: the kept
    // key holds it while they are equal. Saves counting references on every key made.
    void SetHolds(bool holds) { holds_ = holds; }
    void Clear() {
        bytes_.clear();
        held_.clear();
    }
    bool operator==(const GeometryKey& other) const { return bytes_ == other.bytes_; }

private:
    std::vector<unsigned char> bytes_;
    std::vector<std::shared_ptr<const void>> held_;
    bool holds_ = true;
};

} // namespace engine
