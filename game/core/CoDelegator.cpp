/*
 * Forwards starts and stops to the shared component, so callers need no component of their own;
 * Instance() must yield one before any of these calls.
 */
#include "game/core/CoDelegator.h"

namespace game {

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine, std::string name)
{
    return Instance()->StartCoroutine(std::move(routine), std::move(name));
}

void CoDelegator::StopCoroutineEx(const engine::Routine& routine)
{
    Instance()->StopCoroutine(routine);
}

void CoDelegator::StopCoroutineEx(engine::RoutineHandle handle)
{
    Instance()->StopCoroutine(handle);
}

void CoDelegator::StopCoroutineEx(const std::string& name)
{
    Instance()->StopCoroutine(name);
}

} // namespace game
