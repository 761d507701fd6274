/*
 * Binds component types to the names they are registered under. PlayerProxy through EventMgr go in
 * by name alone, while GateLabel and CameraShake add a reader that fills one public member from
 * the component's fields.
 */
#include "game/gameplay/GameplayComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/core/EventMgr.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/GateLabel.h"
#include "game/gameplay/DisableHelper.h"
#include "game/gameplay/LittleCubeProxy.h"
#include "game/gameplay/OnDisableHelper.h"
#include "game/gameplay/PlayerProxy.h"

namespace game {

void RegisterGameplayComponents()
{
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PlayerProxy>("PlayerProxy");
    ComponentRegistry::Register<LittleCubeProxy>("LittleCubeProxy");
    ComponentRegistry::Register<OnDisableHelper>("OnDisableHelper");
    ComponentRegistry::Register<DisableHelper>("DisableHelper");
    ComponentRegistry::Register<CameraCtrl>("CameraCtrl");
    ComponentRegistry::Register<EventMgr>("EventMgr");
    ComponentRegistry::Register<GateLabel>("GateLabel", [](GateLabel& label, engine::ComponentFields& f) {
        f.Read("text", label.text);
    });
    // The key repeats the member's spelling, so both the data and this string must keep it. The
    // animator goes through Reference instead of Read because it names another object.
    ComponentRegistry::Register<CameraShake>("CameraShake", [](CameraShake& shake, engine::ComponentFields& f) {
        f.Reference("CamerShakeAnimator", shake.CamerShakeAnimator);
    });
}

} // namespace game
