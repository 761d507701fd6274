#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace game {

// A component that exists once: Instance() finds it in the loaded scenes or creates an object
// named after the class that carries it. A second one destroys itself and its object on wake.
template <class T>
class SingletonMonoBehavior : public engine::Cloneable<T> {
public:
    static T* Instance()
    {
        if (!s_instance) {
            engine::World& world = engine::World::Current();
            T* found = world.FindObjectOfType<T>();
            if (!found)
                found = &engine::GameObject::Create(engine::TypeNameOf<T>()).template AddComponent<T>();
            s_instance = found;
        }
        return s_instance.Get();
    }

protected:
    void Awake() override
    {
        if (Instance() == static_cast<T*>(this))
            return;
        engine::World& world = engine::World::Current();
        engine::GameObject& object = this->GetGameObject();
        world.Destroy(*this);
        world.Destroy(object);
        engine::Log::Warning("has instance destory {0}", engine::TypeNameOf<T>());
    }

private:
    static inline engine::Ref<T> s_instance;
};

} // namespace game
