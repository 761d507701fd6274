/*
 * Passes a component's requests on to its game object and to the current World, which runs its
 * life cycle and its routines.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return m_gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Before it is attached, a component only stores the flag; GameObject::Attach refreshes its
    // life cycle later.
    if (m_gameObject && IsAlive())
        World::Current().RefreshLifeCycle(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return IsAlive() && m_enabled && m_gameObject && m_gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name)
{
    return World::Current().Routines().Start(std::move(routine), std::move(name), this);
}

void Component::StopCoroutine(RoutineHandle handle)
{
    World::Current().Routines().Stop(handle);
}

void Component::StopCoroutine(const Routine& routine)
{
    World::Current().Routines().Stop(routine);
}

void Component::StopCoroutine(const std::string& name)
{
    World::Current().Routines().Stop(std::string_view(name), this);
}

// Caches the answer for the frame loop, so it must run again after a change to the started, alive,
// enabled or active state.
void Component::RefreshUpdateFlag()
{
    m_runsUpdate = m_started && IsActiveAndEnabled();
}

} // namespace engine
