#pragma once
// While a subtree is being copied, collects the handles that copied components hold to objects inside the
// subtree, so they can be pointed at the copies once every copy exists.
#include "engine/core/Ref.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Current();

    void AddSource(const Object& source);
    void Map(const Object& source, const Object& copy);
    // Points every tracked handle at the copy of its target.
    void Remap();

private:
    friend class RefBase;
    bool IsSource(const ObjectSlot* slot) const { return sources_.count(slot) != 0; }

    CloneContext* previous_;
    std::unordered_set<const ObjectSlot*> sources_;
    std::unordered_map<const ObjectSlot*, std::shared_ptr<ObjectSlot>> copies_;
    std::unordered_set<RefBase*> tracked_;
};

} // namespace engine
