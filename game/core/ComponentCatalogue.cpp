/*
 * Gathers the registration of engine and game components behind one call, running the engine's
 * physics, render, demolition and animation sets before the user-interface and gameplay ones.
 */
#include "game/core/ComponentCatalogue.h"

#include "engine/animation/AnimationComponentFields.h"
#include "engine/demolition/DemolitionComponentFields.h"
#include "engine/physics/PhysicsComponentFields.h"
#include "engine/render/RenderComponentFields.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/services/UiTemplateFields.h"
#include "game/ui/UiFrameworkComponents.h"

namespace game {

// A new set of components is registered through here only once its call joins this list.
void RegisterAllComponents()
{
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterDemolitionComponents();
    engine::RegisterAnimationComponents();
    RegisterUiComponents();  // the engine's user-interface components, with sprites by name
    RegisterUiFrameworkComponents();
    RegisterGameplayComponents();
}

} // namespace game
