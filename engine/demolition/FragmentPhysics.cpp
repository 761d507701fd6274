/*
 * Finds the current world's fragment physics, registering a SimpleFragmentPhysics when there is
 * none, so that later lookups find the same instance.
 */
#include "engine/demolition/FragmentPhysics.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/demolition/SimpleFragmentPhysics.h"

namespace engine {

FragmentPhysics& FragmentPhysics::Current()
{
    ServiceRegistry& services = World::Current().Services();
    if (FragmentPhysics* provided = services.Get<FragmentPhysics>())
        return *provided;
    return services.Provide<FragmentPhysics>(std::make_unique<SimpleFragmentPhysics>());
}

} // namespace engine
