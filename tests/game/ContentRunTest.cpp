#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/demolition/RigidbodyFragmentPhysics.h"
#include "engine/platform/PointerInput.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/BattleCtrl.h"
#include "game/core/CoDelegator.h"
#include "game/core/ComponentCatalogue.h"
#include "game/core/LevelCtrl.h"
#include "game/core/ScoreMgr.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/PlayerProxy.h"
#include "game/gameplay/RoadCtrl.h"
#include "game/progression/CurrencyMgr.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/LocalSave.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using testing_support::CaseName;
using testing_support::PrintTo;

class Driver : public engine::Cloneable<Driver> {
protected:
    void Update() override { PlayerCtrl::Instance().m_Update(); }
    void LateUpdate() override { CameraCtrl::Instance()->m_LateUpdate(); }
};

// How the test's player touches: never, always, or by looking at what is just ahead of the row.
enum class Touch { Never, Always, Reading, Random };

// One whole run on the built-in content with real physics, driven frame by frame.
class ContentRun {
public:
    explicit ContentRun(int level, std::uint64_t seed = 1) : m_seed(seed)
    {
        auto& services = m_world.Services();
        services.Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
        services.Provide<engine::Resources>(std::make_unique<engine::Resources>(engine::Resources::DefaultRoots()));
        services.Provide<engine::PhysicsWorld>(
            std::make_unique<engine::PhysicsWorld>(std::make_unique<engine::BulletPhysicsBackend>()));
        services.Provide<engine::FragmentPhysics>(std::make_unique<engine::RigidbodyFragmentPhysics>());
        engine::PointerInput::Install(m_world);
        RegisterAllComponents();
        engine::GameObject::Create("Launch").AddComponent<CoDelegator>();
        engine::GameObject::Create("Driver").AddComponent<Driver>();
        LocalSave::SetLevel(level);
        for (const char* name : {"CameraRig", "Environment"})
            engine::Instantiate(*LocalAssetMgr::Instance().Load_Prefab(name));
        PlayerCtrl::Instance().Init();
        RoadCtrl::Instance().Init();
        LevelCtrl::Instance().Init();
        CameraCtrl::Instance()->Init();
        BattleCtrl::Instance().SetSwitchToGameOver([this] { m_over = true; });
    }

    // Plays until the game-over switch (or 90 s); returns the seconds played.
    double Play(Touch touch)
    {
        BattleCtrl::Instance().StartBattle();
        auto& pointer = engine::PointerInput::Current();
        bool held = false;
        int frame = 0;
        engine::Random random(m_seed);
        for (; frame < 90 * 60 && !m_over; ++frame) {
            // The random player changes its mind about every half second.
            const bool flip = touch == Touch::Random && random.Value() < 1.0f / 30.0f;
            const bool want = touch == Touch::Always || (touch == Touch::Reading && WantLow()) ||
                              (touch == Touch::Random && (flip ? !held : held));
            if (want && !held)
                pointer.QueuePress({100, 100});
            if (!want && held)
                pointer.QueueRelease({100, 100});
            held = want;
            m_world.Tick();
        }
        return frame / 60.0;
    }

    bool Over() const { return m_over; }

    // Starts a run, puts the row just before the finish line with `blades` blades and lets it
    // climb through the bonus zone; the number of gates it entered, or -1 if the run never ended.
    int ClimbWithBlades(int blades)
    {
        m_over = false;
        BattleCtrl::Instance().StartBattle();
        m_world.Tick();
        engine::Transform& row = PlayerCtrl::Instance().Player()->GetTransform();
        const float finishZ = RoadCtrl::Instance().Finish()->Position().z;
        row.SetPosition({row.Position().x, row.Position().y, finishZ - 2.0f});
        for (int i = 0; i < blades; ++i)
            PlayerCtrl::Instance().Proxy()->TryAdd();
        for (int frame = 0; frame < 20 * 60 && !m_over; ++frame)
            m_world.Tick();
        return m_over ? PlayerCtrl::Instance().MultipleCount() + 1 : -1;
    }

private:
    // Down for soap and beams, up for walls, judged a little ahead of the row's front.
    bool WantLow()
    {
        const engine::GameObject* row = PlayerCtrl::Instance().Player();
        const engine::GameObject* level = LevelCtrl::Instance().levelGo.Get();
        if (!row || !level)
            return false;
        const float front = row->GetTransform().Position().z;
        const engine::Transform& items = level->GetTransform();
        bool low = m_low;
        float nearest = 1e9f;
        for (int i = 0; i < items.ChildCount(); ++i) {
            const engine::GameObject& item = items.GetChild(i)->GetGameObject();
            const std::string& name = item.Name();
            const bool wall = name.rfind("Wall", 0) == 0;
            const bool beam = name.rfind("Beam", 0) == 0;
            const bool soap = name.rfind("Soap", 0) == 0;
            if (!wall && !beam && !soap)
                continue;
            const float z = item.GetTransform().Position().z;
            const float half = soap ? 0.8f : 0.2f;
            if (z + half + 0.4f < front || z - half - 2.0f > front)
                continue;  // behind, or not near yet
            if (z < nearest) {
                nearest = z;
                low = !wall;
            }
        }
        m_low = low;
        return low;
    }

    std::uint64_t m_seed;
    engine::World m_world;
    bool m_over = false;
    bool m_low = false;
};

TEST(ContentRun, EveryBuiltInTemplateBuildsWithoutAnErrorLine)
{
    engine::World world;
    world.Services().Provide<engine::Resources>(std::make_unique<engine::Resources>(engine::Resources::DefaultRoots()));
    RegisterAllComponents();
    engine::LogCapture log;
    std::vector<std::string> names = {"Player", "Road", "CameraRig", "Environment", "Model", "Obstacle"};
    for (int i = 1; i <= 5; ++i) {
        names.push_back("Soap" + std::to_string(i));
        names.push_back("SmashSoap/Soap" + std::to_string(i));
        names.push_back("Level/Level" + std::to_string(i));
    }
    for (const std::string& name : names) {
        const auto prefab = LocalAssetMgr::Instance().Load_Prefab(name);
        ASSERT_NE(prefab, nullptr) << name;
        engine::Instantiate(*prefab);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(ContentRun, TheFinishLineIsThirtyToFiftySecondsAway)
{
    ContentRun run(1);
    BattleCtrl::Instance().StartBattle();
    const float seconds = RoadCtrl::Instance().RoadLength() / PlayerCtrl::Instance().MoveSpeed();
    EXPECT_GE(seconds, 30.0f);
    EXPECT_LE(seconds, 50.0f);
}

// At a break the bar bursts into pieces; the fixed blades under it come down with them and lie
// on the road by the time the run is over, instead of hanging where the row was.
TEST(ContentRun, ABrokenRowsFixedBladesFallToTheRoad)
{
    ContentRun run(1);
    run.Play(Touch::Never);
    ASSERT_TRUE(run.Over());
    ASSERT_FALSE(BattleCtrl::Instance().battleSuccess);
    const engine::Transform* knives = PlayerCtrl::Instance().Player()->GetTransform().Find("Holder/Row/Knives");
    ASSERT_NE(knives, nullptr);
    ASSERT_EQ(knives->ChildCount(), 5);
    for (int i = 0; i < knives->ChildCount(); ++i) {
        const float y = knives->GetChild(i)->Position().y;
        EXPECT_LT(y, 0.4f) << "knife " << i << " still hangs";
        EXPECT_GT(y, -0.1f) << "knife " << i << " fell through the road";
    }
}

struct LazyCase {
    const char* name;
    int level;
    Touch touch;
};

class LazyPlay : public ::testing::TestWithParam<LazyCase> {};

TEST_P(LazyPlay, NeverOrAlwaysTouchingBreaksTheRow)
{
    ContentRun run(GetParam().level);
    run.Play(GetParam().touch);
    ASSERT_TRUE(run.Over());
    EXPECT_FALSE(BattleCtrl::Instance().battleSuccess);
}

INSTANTIATE_TEST_SUITE_P(Levels, LazyPlay,
                         ::testing::Values(LazyCase{"NeverLevel1", 1, Touch::Never},
                                           LazyCase{"AlwaysLevel1", 1, Touch::Always},
                                           LazyCase{"NeverLevel5", 5, Touch::Never},
                                           LazyCase{"AlwaysLevel5", 5, Touch::Always}),
                         CaseName<LazyCase>);

class GoodPlay : public ::testing::TestWithParam<int> {};

TEST_P(GoodPlay, ReadingTheRoadWinsTheLevelAndScores)
{
    ContentRun run(GetParam());
    const double seconds = run.Play(Touch::Reading);
    ASSERT_TRUE(run.Over()) << "still running after " << seconds << " s";
    EXPECT_TRUE(BattleCtrl::Instance().battleSuccess) << "lost at z "
                                                      << PlayerCtrl::Instance().GetPlayerPos().z;
    EXPECT_GT(CurrencyMgr::Instance().Gold(), 0);
    // The bar is full once the row has crossed the finish line, before the bonus zone takes over.
    EXPECT_EQ(RoadCtrl::Instance().Progress(), 1.0f);
    PlayerProxy* proxy = PlayerCtrl::Instance().Proxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_GT(proxy->cutCount, 100);
    engine::Log::Info("level {0}: {1} pieces, {2} blades, gold {3}", GetParam(), proxy->cutCount, proxy->blade,
                      CurrencyMgr::Instance().Gold());
}

INSTANTIATE_TEST_SUITE_P(Levels, GoodPlay, ::testing::Values(1, 2, 3, 4, 5));

// The bonus zone pays for blades: each gate entered adds 0.1 to the multiplier (x0.9 with none)
// and each gate left takes a blade, so a row with b blades enters b + 1 gates, up to all seven
// for a full row of six. A row with no blade loses none and climbs to the top through every gate:
// no layout of gates can give it less than a row that stops lower, so it ties the full row.
class BonusGates : public ::testing::TestWithParam<int> {};

TEST_P(BonusGates, MoreBladesNeverEndLower)
{
    ContentRun run(GetParam());
    const std::vector<int> expected = {7, 2, 3, 4, 5, 6, 7};
    for (int blades = 0; blades < static_cast<int>(expected.size()); ++blades) {
        EXPECT_EQ(run.ClimbWithBlades(blades), expected[static_cast<std::size_t>(blades)]) << blades << " blades";
        BattleCtrl::Instance().Reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BonusGates, ::testing::Values(1, 2, 3, 4, 5));

} // namespace
} // namespace game

namespace game {
namespace {

// Pressing and releasing at random (seeded) is no way to play: it loses most levels.
TEST(RandomPlay, LosesAtLeastThreeOfTheFiveLevels)
{
    int lost = 0;
    for (int level = 1; level <= 5; ++level) {
        ContentRun run(level, 1000 + static_cast<std::uint64_t>(level));
        run.Play(Touch::Random);
        ASSERT_TRUE(run.Over());
        lost += BattleCtrl::Instance().battleSuccess ? 0 : 1;
        BattleCtrl::Instance().Reset();
    }
    EXPECT_GE(lost, 3);
}

} // namespace
} // namespace game
