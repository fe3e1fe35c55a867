#pragma once
// A scene singleton: a component that registers itself when it wakes, refuses a second copy, and is found in
// the loaded scenes or made on demand on a temporary object.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

#include <string>

template <class T> class SingletonVexBehaviour : public engine::Behaviour {
public:
    // The registered component; else the first one in the loaded scenes (active objects); else a new one on
    // "Temp Instance of <full type name>" (not kept across scene loads). Null only if even that fails.
    static T* Instance() {
        if (T* registered = instance.Get()) {
            return registered;
        }
        instance = engine::FindObjectOfType<T>();
        if (!instance) {
            const std::string name = engine::TypeFullName<T>();
            engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
            engine::GameObject* holder = engine::GameObject::Create("Temp Instance of " + name);
            holder->AddComponent<T>(); // wakes now and registers itself
            instance = holder->GetComponent<T>();
            if (!instance) {
                engine::Log::Error("Problem during the creation of " + name);
            }
        }
        return instance.Get();
    }

    // The component that registered itself when it woke, or null; never looks one up or creates one.
    static T* Registered() { return instance.Get(); }

    // Called once for every component that registers, never for a refused duplicate.
    virtual void Init() {}

    // Whether Instance (which may look up or create one) is this component.
    bool IsValid() const {
        T* current = Instance();
        return current != nullptr && static_cast<const engine::Object*>(current) == this;
    }
    void Idle() {}

    // Forgets the registration; for tests.
    static void ResetInstance() { instance = nullptr; }

protected:
    void Awake() override {
        T* self = dynamic_cast<T*>(this);
        if (instance && instance.Get() != self) {
            engine::Log::Error("Destory for SingletonVexBehaviour");
            engine::Destroy(this); // the component only: its object and the object's other components stay
            return;
        }
        instance = self;
        Init();
    }
    void OnApplicationQuit() override { instance = nullptr; }

private:
    inline static engine::Ref<T> instance;
};
