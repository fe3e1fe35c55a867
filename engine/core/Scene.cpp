/*
 * Lists a scene's live root objects in stored order. Dead ones are skipped, so the result can be
 * shorter than rootCount.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        if (root->IsAlive()) {
            roots.push_back(root.get());
        }
    }
    return roots;
}

} // namespace engine
