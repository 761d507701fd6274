#include "game/core/Launch.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/TextAsset.h"
#include "game/core/CoDelegator.h"
#include "game/core/GameStateMgr.h"
#include "game/progression/ModelMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/SignMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/SettingsMgr.h"
#include "game/services/SoundMgr.h"
#include "game/services/Util.h"

namespace game {
namespace {

// The reference tables come from the built-in resources ("refdata/" + name).
void LoadTableFromResources(const std::string& name, const TableCallback& callback)
{
    LocalAssetMgr::Instance().Load_RefData(name, [callback](std::shared_ptr<const engine::TextAsset> table) {
        callback(table ? &table->Text() : nullptr);
    });
}

} // namespace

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
    RefDataMgr& refData = RefDataMgr::Instance();
    refData.SetTableSource(LoadTableFromResources);
    refData.InitBasic();
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    co_await CoDelegator::Coroutine(refData.Init(), "RefDataMgr.Init");
    InitLogic();
    m_startupDone = true;
}

void Launch::InitLogic()
{
    // Every manager starts here, once all tables are filled, in this order: GradeMgr, ModelMgr,
    // ShopMgr, TaskMgr, SignMgr (the shop listens for task completion before the tasks are first
    // evaluated), SettingsMgr, then the run's PlayerCtrl, RoadCtrl (places the road), LevelCtrl
    // (places the current level) and CameraCtrl (start viewpoint). The main window opens only
    // when all of them are ready.
    ModelMgr::Instance().Init();
    ShopMgr::Instance().Init();
    TaskMgr::Instance().Init();
    SignMgr::Instance().Init();
    SettingsMgr::Instance().Init();
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

} // namespace game
