#pragma once
// Templates registered by name: ready-made object trees that the game copies whenever it needs another one. A
// template is built once, on first use, by its builder into a store that is not a loaded scene (its objects never
// wake and finds do not see them); Instantiate copies it into the live scenes.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    // The builder returns the root of the template it created (with GameObject::Create as usual).
    using Builder = std::function<GameObject*()>;

    static void Register(std::string name, Builder builder);
    static bool Contains(std::string_view name);
    // The template's root object, built on first use; null (with an error) for an unknown name.
    static GameObject* Get(std::string_view name);
    // A copy of the template under `parent` (null: the active scene); null for an unknown name.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
};

} // namespace engine
