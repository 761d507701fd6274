/*
 * Drives the Launch component in a fresh engine::World and checks what it leaves in the log, the
 * manager singletons and the key-value store. Adding the component already wakes it, which writes
 * its first lines and attaches the helper components; the start-up routine then needs ticks before
 * StartupDone() turns true. The World is made before anything else in each test, because objects,
 * scenes and services live in it. A fixture adds resources, a store and component registration for
 * the tests that look at the effects of start-up, such as loaded tables, open windows and unlocked
 * items.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/CoDelegator.h"
#include "game/core/ComponentCatalogue.h"
#include "game/core/GameStateMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/Launch.h"
#include "game/gameplay/ItemCtrl.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/RoadCtrl.h"
#include "game/progression/ShopMgr.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/Send.h"
#include "game/services/SoundMgr.h"
#include "tests/TestSupport.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/WindowMgr.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateBuilder.h"

namespace game {
namespace {

using engine::LogLevel;

TEST(Launch, WakeWritesTheTwoLinesOnceInOrder)
{
    engine::World world;
    // The capture has to exist before Launch is added, because the two lines are written while the
    // component wakes.
    engine::LogCapture log;
    engine::GameObject::Create("Launch").AddComponent<Launch>();
    // The extra frames give a repeated wake the chance to show: a second pass would raise the
    // counts below from 1 to 2.
    for (int i = 0; i < 5; ++i)
        world.Tick();

    // Keeping Info lines only means that warnings or errors cannot shift the two expected lines
    // away from indexes 0 and 1.
    std::vector<std::string> info;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Info)
            info.push_back(line.text);
    // This is an ASSERT because the next lines index the vector; with fewer than two entries they
    // would read past its end.
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info[0], " Launch Awake Begin......");
    EXPECT_EQ(info[1], " QuillFrameWork Version:0.1.0");
    EXPECT_EQ(std::count(info.begin(), info.end(), info[0]), 1);
    EXPECT_EQ(std::count(info.begin(), info.end(), info[1]), 1);
}

TEST(Launch, AttachesOneRoutineRunnerAndSurvivesSceneLoads)
{
    engine::World world;
    world.Scenes().Register("Other", {[] { engine::GameObject::Create("Scenery"); }});
    engine::GameObject& object = engine::GameObject::Create("Launch");
    // The runner is in place before Launch wakes, so Launch must take over this one; attaching its
    // own would make the count 2.
    object.AddComponent<CoDelegator>();
    const Launch& launch = object.AddComponent<Launch>();

    EXPECT_EQ(object.GetComponents<CoDelegator>().size(), 1u);
    EXPECT_EQ(CoDelegator::Instance(), object.GetComponent<CoDelegator>());

    world.Scenes().LoadScene("Other");
    world.Tick();
    // A Ref tests false once its object is destroyed, so it can be asked about the address even if
    // the scene load had removed Launch.
    const engine::Ref<const Launch> kept(&launch);
    EXPECT_TRUE(kept);
    // Explains the survival: the object now belongs to the persistent scene, which LoadScene does
    // not replace.
    EXPECT_EQ(&object.GetScene(), &world.Scenes().PersistentScene());
}

// A World with what start-up needs from the platform: the built-in resources, a store, and the
// components of the window templates.
class LaunchFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterAllComponents();
        m_world.Services().Provide<engine::Resources>(std::make_unique<engine::Resources>(engine::Resources::DefaultRoots()));
        // Provide hands back a reference to the service the World now owns, so m_store only
        // borrows it and must not be deleted.
        m_store = &m_world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
    }
    void Tick(int frames)
    {
        for (int i = 0; i < frames; ++i)
            m_world.Tick();
    }

    engine::World m_world;
    engine::KeyValueStore* m_store = nullptr;
};

TEST_F(LaunchFixture, StartRunsTheStartupRoutineToItsEnd)
{
    // Capturing starts before the rig is made, so errors from its template count against the test
    // as well.
    engine::LogCapture log;
    // The first scene's camera rig: start-up looks its camera up.
    const auto rig = LocalAssetMgr::Instance().Load_Prefab("CameraRig");
    ASSERT_NE(rig, nullptr);
    engine::Instantiate(*rig);
    Launch& launch = engine::GameObject::Create("Launch").AddComponent<Launch>();
    // Waking alone must not finish start-up. The routine is spread over frames, and three ticks
    // are enough to bring it to its end.
    EXPECT_FALSE(launch.StartupDone());
    Tick(3);
    EXPECT_TRUE(launch.StartupDone());
    // On failure the last captured line is printed; the empty() check keeps back() from being
    // called on an empty list.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
}

// The shop listens for completed tasks before the tasks are first evaluated: a task already
// complete by the stored counters at start-up unlocks its item during start-up itself.
TEST_F(LaunchFixture, ATaskCompleteAtStartupUnlocksItsShopItemAtOnce)
{
    // The counter must be stored before Launch is added, since the point is what the first
    // evaluation of the tasks finds.
    m_store->SetInt("SignInDay", 3);  // the three-day sign-in task (1) is met, not yet marked
    engine::GameObject::Create("Launch").AddComponent<Launch>();
    Tick(3);
    const ShopItemInfo* item = ShopMgr::Instance().GetItemInfo(7);  // unlocked by task 1
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->itemState, ShopItemState::Lock);
    // The completion mark is written back to the store. The default of 0 makes a missing key fail
    // the check.
    EXPECT_EQ(m_store->GetInt("TaskComplete1", 0), 1);
}

TEST_F(LaunchFixture, ClearMsgUnregistersTheRowTheItemPlacerAndTheRoad)
{
    Launch& launch = engine::GameObject::Create("Launch").AddComponent<Launch>();
    Tick(3);
    ASSERT_TRUE(launch.StartupDone());
    // Registers the item placer explicitly, so that its silence at the end is due to ClearMsg and
    // not to its never having listened.
    ItemCtrl::Instance().InitMsg();
    // The address is remembered for comparison: a road that still handled TotalReset would no
    // longer be this object.
    const engine::GameObject* road = RoadCtrl::Instance().Road();
    ASSERT_NE(road, nullptr);

    launch.ClearMsg();
    // Both messages go out after ClearMsg, and the tick that follows lets any effect that waits
    // for a frame appear before the checks.
    Send::SendMsg(SendType::StartBattle);
    Send::SendMsg(SendType::TotalReset);
    Tick(1);
    EXPECT_EQ(PlayerCtrl::Instance().Proxy(), nullptr) << "the row took StartBattle";
    EXPECT_EQ(RoadCtrl::Instance().Road(), road) << "the road took TotalReset";
    EXPECT_TRUE(ItemCtrl::Instance().Items().empty()) << "the item placer took TotalReset";
}

TEST_F(LaunchFixture, AScenePartMayCarryTheEmptyEventMgr)
{
    engine::LogCapture log;
    // The component is named by its type string here, as in a resource file, so creating it
    // depends on the registration done in SetUp.
    const auto json = engine::JsonValue::Parse(R"({"name": "Events", "components": [{"type": "EventMgr"}]})");
    ASSERT_TRUE(json.Ok()) << json.Error();
    const auto tpl = engine::Template::FromJson(*json, "Prefab/Events", "Events.json");
    const engine::GameObject& made = engine::Instantiate(*tpl);
    EXPECT_NE(made.GetComponent<EventMgr>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// What the game showed at the moment each step of start-up was logged.
struct Snapshot {
    // Repeated in the failure messages to tell which of the two steps went wrong.
    std::string line;
    GameState state;
    std::vector<std::string> windows;
};

TEST_F(LaunchFixture, LoadsTheTablesUnderTheLoadingWindowThenOpensMain)
{
    std::vector<Snapshot> seen;
    // The listener runs while the line is being logged, so it sees the state in the middle of
    // start-up. Looking after the ticks would show only the Main state.
    const int listener = engine::Log::AddListener([&seen](const engine::LogLine& line) {
        if (line.text == "RefDataMgr Init Start!!!" || line.text == "RefDataMgr Init End!!!")
            seen.push_back({line.text, GameStateMgr::Instance().curState, WindowMgr::Instance().openList});
    });
    engine::GameObject::Create("Launch").AddComponent<Launch>();
    Tick(3);
    // The listener holds a reference to the local vector, so it has to be removed before the test
    // returns.
    engine::Log::RemoveListener(listener);

    // One snapshot for the start of table loading and one for its end; a second run of the loading
    // would give four.
    ASSERT_EQ(seen.size(), 2u);
    for (const Snapshot& s : seen) {
        EXPECT_EQ(s.state, GameState::Loading) << s.line;
        EXPECT_EQ(s.windows, std::vector<std::string>{"LoadingWindow"}) << s.line;
    }
    EXPECT_FALSE(RefSign::cacheMap.Empty());
    EXPECT_FALSE(RefShop::cacheMap.Empty());
    EXPECT_FALSE(RefTask::cacheMap.Empty());
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
    EXPECT_EQ(WindowMgr::Instance().openList, std::vector<std::string>{"MainWindow"});
    EXPECT_FALSE(LoadingWindow::Instance()->hasOpen) << "closed by the switch to Main";
}

// Launch skips the holder's duplicate check, but the routine runner it attaches does its own: a
// second Launch object goes with its duplicate CoDelegator, and the first carries on.
TEST(Launch, ASecondLaunchGoesWithItsDuplicateRoutineRunner)
{
    engine::World world;
    engine::LogCapture log;
    Launch& first = engine::GameObject::Create("Launch").AddComponent<Launch>();
    engine::GameObject& second = engine::GameObject::Create("Launch2");
    second.AddComponent<Launch>();

    // No tick lies between adding Launch and this check, so the second object is already destroyed
    // when AddComponent returns. From here on its reference serves only as an address.
    EXPECT_FALSE(engine::Ref<engine::GameObject>(&second));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has instance destory CoDelegator"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the object is gone before a sound player is added";
    // The sound player of the first object is still the registered instance, untouched by the
    // failed second start.
    EXPECT_EQ(SoundMgr::Instance(), first.GetGameObject().GetComponent<SoundMgr>());
    for (int i = 0; i < 3; ++i)
        world.Tick();
    EXPECT_TRUE(first.StartupDone());
}

// One start situation for Launch, given by which helpers its object already carries. The PrintTo
// brought in below is found by GoogleTest through argument-dependent lookup when it prints a case.
struct AttachCase {
    const char* name;
    bool runnerThere;  // the object carries a CoDelegator before Launch wakes
    bool soundThere;   // ... and a SoundMgr
};
using testing_support::PrintTo;

class LaunchAttaches : public ::testing::TestWithParam<AttachCase> {};

TEST_P(LaunchAttaches, OneRoutineRunnerAndOneSoundPlayerToItsOwnObject)
{
    const AttachCase& c = GetParam();
    engine::World world;
    engine::LogCapture log;
    engine::GameObject& object = engine::GameObject::Create("Launch");
    // Null means that Launch has to attach the runner itself, so there is no earlier address to
    // compare with.
    const CoDelegator* runner = c.runnerThere ? &object.AddComponent<CoDelegator>() : nullptr;
    const SoundMgr* sound = c.soundThere ? &object.AddComponent<SoundMgr>() : nullptr;
    object.AddComponent<Launch>();

    ASSERT_EQ(object.GetComponents<CoDelegator>().size(), 1u);
    ASSERT_EQ(object.GetComponents<SoundMgr>().size(), 1u);
    // The count alone would also pass if Launch replaced the helper; comparing addresses shows
    // that the existing one was kept.
    if (runner) {
        EXPECT_EQ(object.GetComponent<CoDelegator>(), runner);
    }
    if (sound) {
        EXPECT_EQ(object.GetComponent<SoundMgr>(), sound);
    }
    EXPECT_EQ(SoundMgr::Instance(), object.GetComponent<SoundMgr>());
    // The sound player must sit on Launch's own object and not on a separate one named after the
    // class.
    EXPECT_EQ(world.Find("SoundMgr"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Covers all four combinations of the two flags.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchAttaches,
                         ::testing::Values(AttachCase{"Neither", false, false}, AttachCase{"RunnerThere", true, false},
                                           AttachCase{"SoundThere", false, true}, AttachCase{"Both", true, true}),
                         testing_support::CaseName<AttachCase>);

} // namespace
} // namespace game
