#include "game/core/Launch.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/TextAsset.h"
#include "game/core/CoDelegator.h"
#include "game/core/BattleCtrl.h"
#include "game/core/GameStateMgr.h"
#include "game/core/LevelCtrl.h"
#include "game/core/ScoreMgr.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/gameplay/ItemCtrl.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/PlayerProxy.h"
#include "game/gameplay/RoadCtrl.h"
#include "game/gameplay/RunPhysics.h"
#include "game/gameplay/RunTemplates.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/GoldAccess.h"
#include "game/progression/GradeMgr.h"
#include "game/progression/ModelMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/SignMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/SettingsMgr.h"
#include "game/services/SoundMgr.h"
#include "game/services/Util.h"
#include "game/ui/BattleWindow.h"

namespace game {
namespace {

// The reference tables come from the built-in resources ("refdata/" + name).
void LoadTableFromResources(const std::string& name, const TableCallback& callback)
{
    LocalAssetMgr::Instance().Load_RefData(name, [callback](std::shared_ptr<const engine::TextAsset> table) {
        callback(table ? &table->Text() : nullptr);
    });
}

// The calls between the game flow, its windows and the run, which are built apart.
void WireRunToFlow()
{
    GameStateMgr::Instance().SetRunHooks({
        .startBattle =
            [] {
                BattleCtrl::Instance().StartBattle();
                return PlayerCtrl::Instance().RunCanStart();
            },
        .battleSuccess = [] { return BattleCtrl::Instance().battleSuccess; },
        .preGold = [] { return BattleCtrl::Instance().preGold; },
        .levelUp = [] { LevelCtrl::Instance().LevelUp(); },
        .resetBattle = [] { BattleCtrl::Instance().Reset(); },
        // Both delayed game-overs: the score's after the bonus, the row's after a crash.
        .stopPendingGameOver =
            [] {
                ScoreMgr::Instance().StopDelay();
                if (const PlayerProxy* proxy = PlayerCtrl::Instance().Proxy())
                    CoDelegator::StopCoroutineEx(proxy->delay);
            },
    });
    BattleCtrl::Instance().SetSwitchToGameOver([] { GameStateMgr::Instance().SwitchState(GameState::GameOver); });
    RoadCtrl::Instance().SetProgressView([](float progress) {
        if (BattleWindow* window = BattleWindow::Instance())
            window->SetValue(progress);
    });
    const GoldAccess gold{[] { return CurrencyMgr::Instance().Gold(); },
                          [](int value) { CurrencyMgr::Instance().SetGold(value); }};
    ShopMgr::Instance().SetGoldAccess(gold);
    SignMgr::Instance().SetGoldAccess(gold);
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

void Launch::Update()
{
    PlayerCtrl::Instance().m_Update();
}

void Launch::LateUpdate()
{
    CameraCtrl::Instance()->m_LateUpdate();
}

engine::Routine Launch::InitClient()
{
    WireRunToFlow();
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
    // Every manager starts here, once all tables are filled, in this order (the shop listens for
    // task completion before the tasks are first evaluated). The main window opens only when all
    // of them are ready.
    GradeMgr::Instance().Init();
    ModelMgr::Instance().Init();
    ShopMgr::Instance().Init();
    TaskMgr::Instance().Init();
    SignMgr::Instance().Init();
    SettingsMgr::Instance().Init();
    PlayerCtrl::Instance().Init();
    RunPhysics::Configure();
    RoadCtrl::Instance().Init();
    LevelCtrl::Instance().Init();
    // What only a run needs loads in the frames of the main menu, which need not wait for it.
    CoDelegator::Coroutine(RunTemplates::PreloadOverFrames(), "RunTemplates.Preload");
    CameraCtrl::Instance()->Init();
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

void Launch::ClearMsg()
{
    PlayerCtrl::Instance().ClearMsg();
    ItemCtrl::Instance().ClearMsg();
    RoadCtrl::Instance().ClearMsg();
}

} // namespace game
