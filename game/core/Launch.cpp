#include "game/core/Launch.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/CoDelegator.h"
#include "game/services/SettingsMgr.h"
#include "game/services/SoundMgr.h"
#include "game/services/Util.h"

namespace game {

void Launch::Awake()
{
    engine::Log::Info(" Launch Awake Begin......");
    engine::Log::Info(" QuillFrameWork Version:0.1.0");
    engine::GameObject& object = GetGameObject();
    Util::AddMissingComponent<CoDelegator>(object);
    // A second Launch object is gone once its duplicate routine runner has woken.
    if (!object.IsAlive())
        return;
    Util::AddMissingComponent<SoundMgr>(object);
    engine::DontDestroyOnLoad(object);
}

void Launch::Start()
{
    CoDelegator::Coroutine(InitClient(), "InitClient");
}

engine::Routine Launch::InitClient()
{
    // Step 1 loads the reference tables while the loading state shows; step 2 sets up the
    // managers. The table loading arrives with the reference data.
    InitLogic();
    m_startupDone = true;
    co_return;
}

void Launch::InitLogic()
{
    // The managers are initialised here, in their fixed order, as they come into being: grade,
    // model, shop, task and sign-in managers come before the settings.
    SettingsMgr::Instance().Init();
}

} // namespace game
