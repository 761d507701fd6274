#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class CloneMap;
class GameObject;
class Transform;

// A piece of behaviour attached to a game object. The World drives its life cycle:
// Awake -> OnEnable -> Start (before its first Update) -> Update -> LateUpdate -> OnDisable ->
// OnDestroy. Components that should survive Instantiate derive from Cloneable<T>.
class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object until it is attached; life-cycle state starts afresh.
    Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // True while the component is enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component: it stops when the component is destroyed.
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(RoutineHandle handle);
    void StopCoroutine(const Routine& routine);
    // Stops this component's routines of that name.
    void StopCoroutine(const std::string& name);

    // A copy of this component for Instantiate, or nullptr when it cannot be copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on a copy made by Instantiate, to point its references at the other copies.
    virtual void RemapReferences(const CloneMap&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reached only by components that do not override them: the World then stops calling.
    virtual void Update() { m_noUpdate = true; }
    virtual void LateUpdate() { m_noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    void RefreshEnabledState();
    void RefreshUpdateFlag();

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_runsUpdate = false;      // cached: alive, started, active and enabled
    // Its class has no Update / LateUpdate of its own: the instance's copy of what the World has
    // learnt of the class (m_classIdle), kept here because the frame loop reads it for every
    // component and a pointer chase there costs a fifth of the loop.
    bool m_noUpdate = false;
    bool m_noLateUpdate = false;
    std::uint8_t* m_classIdle = nullptr;  // what the World has learnt of its class, once registered
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    std::size_t m_updateSlot = kNotListed;  // index in the World's update list
};

// Gives a component class the copy that Instantiate needs: its copy constructor.
template <class T, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

} // namespace engine
