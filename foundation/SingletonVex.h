#pragma once
// An older scene singleton kept for compatibility; no class uses it. It keeps its instance across scene
// loads, destroys the whole object of a later copy, and answers null in the frame its instance was destroyed.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <string>

namespace Deprecated {

template <class T> class SingletonVex : public engine::Behaviour {
public:
    // The registered instance, else one in the loaded scenes, else a copy of the first built template that
    // has a T, else a new object named by T's short type name. Whatever it yields survives scene loads.
    static T* Instance() {
        if (_destroyedTime == engine::Time::time()) {
            return nullptr;
        }
        if (!_instance) {
            _instance = engine::FindObjectOfType<T>();
        }
        if (!_instance) {
            if (T* loaded = FirstLoaded()) {
                engine::GameObject* copy = engine::Instantiate(loaded->gameObject());
                _instance = copy != nullptr ? copy->GetComponentInChildren<T>(true) : nullptr;
            }
        }
        if (!_instance) {
            std::string name = engine::TypeFullName<T>();
            const auto dot = name.rfind('.');
            if (dot != std::string::npos) {
                name.erase(0, dot + 1);
            }
            _instance = engine::GameObject::Create(name)->AddComponent<T>();
        }
        if (T* result = _instance.Get()) {
            engine::DontDestroyOnLoad(result->gameObject());
            return result;
        }
        return nullptr;
    }

    // Back to "never destroyed" and no instance; for tests.
    static void ResetInstance() {
        _instance = nullptr;
        _destroyedTime = -1.0f;
    }

protected:
    void Awake() override {
        if (!_instance) {
            _instance = dynamic_cast<T*>(this);
            _destroyedTime = -1.0f;
        } else if (_instance.Get() != dynamic_cast<T*>(this)) {
            engine::Destroy(gameObject());
        }
    }
    void OnDestroy() override {
        engine::Log::Info("Singleton destroy");
        _destroyedTime = engine::Time::time();
        _instance = nullptr;
    }

private:
    static T* FirstLoaded() {
        for (const auto& entry : engine::World::Get().templates) {
            if (engine::GameObject* root = entry.second.Get()) {
                if (T* t = root->GetComponentInChildren<T>(true)) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    inline static engine::Ref<T> _instance;
    inline static float _destroyedTime = -1.0f;
};

} // namespace Deprecated
