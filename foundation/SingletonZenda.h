#pragma once
// A persistent singleton: one component per class on the shared object "SingletonZenda", which survives
// scene loads. A component of the class already placed in a loaded scene is used where it is.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

template <class T> class SingletonZenda : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* current = m_instance.Get()) {
            return current;
        }
        m_instance = engine::FindObjectOfType<T>();
        if (T* found = m_instance.Get()) {
            return found; // neither moved to the shared object nor kept across loads
        }
        engine::GameObject* shared = engine::GameObject::Find("SingletonZenda");
        if (shared == nullptr) {
            shared = engine::GameObject::Create("SingletonZenda");
            shared->AddComponent<T>();
        }
        m_instance = shared->GetComponent<T>();
        if (!m_instance) {
            m_instance = shared->AddComponent<T>();
        }
        engine::DontDestroyOnLoad(shared);
        return m_instance.Get();
    }

    // Forgets the instance; for tests.
    static void ResetInstance() { m_instance = nullptr; }

protected:
    // A class with its own destroy hook need not clear the instance: the handle reads as null anyway.
    void OnDestroy() override { m_instance = nullptr; }

private:
    inline static engine::Ref<T> m_instance;
};
