/*
 * Finds frames by name across several atlases and keeps a process-wide table of collections. Get
 * answers from that table first and otherwise wraps a freshly loaded atlas in a collection of one,
 * which it stores for later calls.
 */
#include "engine/render/SpriteCollection.h"

#include "engine/log/Log.h"

namespace engine {

SpriteCollection::SpriteCollection(std::string name, std::vector<std::shared_ptr<const SpriteAtlas>> atlases)
    : name_(std::move(name)), atlases_(std::move(atlases)) {
    // Find dereferences each atlas without a test, so null entries are dropped here.
    std::erase(atlases_, nullptr);
}

const SpriteDefinition* SpriteCollection::Find(std::string_view frameName) const {
    for (const auto& atlas : atlases_) {
        if (const SpriteDefinition* def = atlas->Find(frameName)) {
            return def;
        }
    }
    return nullptr;
}

std::shared_ptr<const SpriteCollection> SpriteCollection::Get(std::string_view name) {
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) {
        return it->second;
    }
    auto atlas = SpriteAtlas::Load(name);
    // A failure is not stored, so the next Get tries the load again.
    if (atlas == nullptr) {
        Log::Error("Sprite collection not found: " + std::string(name));
        return nullptr;
    }
    auto collection = std::make_shared<const SpriteCollection>(std::string(name), std::vector{atlas});
    registry.emplace(std::string(name), collection);
    return collection;
}

void SpriteCollection::Register(std::shared_ptr<const SpriteCollection> collection) {
    if (collection == nullptr) {
        return;
    }
    // The pointer is given up inside the assignment, after name() has been read.
    Registry()[collection->name()] = std::move(collection);
}

void SpriteCollection::Reset() {
    Registry().clear();
}

std::map<std::string, std::shared_ptr<const SpriteCollection>, std::less<>>& SpriteCollection::Registry() {
    static std::map<std::string, std::shared_ptr<const SpriteCollection>, std::less<>> registry;
    return registry;
}

} // namespace engine
