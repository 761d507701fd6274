#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimplePhysicsBackend.h"
#include "game/gameplay/OnDisableHelper.h"
#include "game/gameplay/SmashSoapPool.h"
#include "tests/game/RunFixture.h"

namespace game {
namespace {

using testing_run::RunFixture;
using testing_run::SmashJson;

// Level 1 holds two whole blocks to swap: "Soap4" (turned on the road, so its cuttable version
// takes a rotation from it) and "Soap9", which has no cuttable template.
class SmashSoapPoolTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        m_world.Services().Provide<engine::PhysicsWorld>(
            std::make_unique<engine::PhysicsWorld>(std::make_unique<engine::SimplePhysicsBackend>()));
    }

    void WriteTemplates() override
    {
        RunFixture::WriteTemplates();
        m_folder.Write("Prefab/Level/Level1.json", R"({"name": "Level1", "children": [
          {"name": "Soap4", "tag": "ChangeTrigger", "transform": {"position": [0.5, 0.75, 20], "euler": [0, 20, 0]},
           "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
          {"name": "Soap9", "tag": "ChangeTrigger", "transform": {"position": [0, 0.75, 30]},
           "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]}]})");
        // Pieces with colliders, to see that waiting blocks have no bodies.
        std::string pieces;
        for (int i = 0; i < 6; ++i)
            pieces += std::string(i ? "," : "") + R"({"name": "p)" + std::to_string(i) +
                      R"(", "components": [{"type": "BoxCollider"}, {"type": "LittleCubeProxy"}]})";
        m_folder.Write("Prefab/SmashSoap/Soap4.json",
                       R"({"name": "Soap4", "tag": "Check", "components": [{"type": "OnDisableHelper"}],
                           "children": [{"name": "Smash", "children": [)" + pieces + "]}]}");
    }

    static engine::GameObject& Level() { return *LevelCtrl::Instance().levelGo.Get(); }
    static engine::GameObject& Trigger(const char* name) { return Level().GetTransform().Find(name)->GetGameObject(); }
    static engine::GameObject* Holder() { return engine::World::Current().Find(SmashSoapPool::kHolderName); }
};

TEST_F(SmashSoapPoolTest, ALoadedLevelBuildsItsBlocksAsleepInTheNextFrames)
{
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(Holder(), nullptr);  // loading the level builds none
    Frames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // Soap9: no cuttable template, said once
    ASSERT_NE(Holder(), nullptr);
    EXPECT_FALSE(Holder()->ActiveSelf());
    ASSERT_EQ(Holder()->GetTransform().ChildCount(), 1);
    EXPECT_FALSE(Holder()->GetTransform().GetChild(0)->GetGameObject().ActiveInHierarchy());
    Frames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Only the two whole blocks have bodies; the waiting pieces have none.
    EXPECT_EQ(engine::PhysicsWorld::Current()->BodyCount(), 2);
}

TEST_F(SmashSoapPoolTest, ASwapBeforeTheBlocksTurnBuildsItAndThePoolLeavesItOut)
{
    StartRun();
    Enter(Proxy(), Trigger("Soap4"));
    EXPECT_FALSE(Trigger("Soap4").ActiveSelf());
    EXPECT_EQ(Level().GetTransform().ChildCount(), 3);  // the block, built by the swap, beside the two triggers
    Frames(3);
    // The pool built nothing more for it.
    EXPECT_TRUE(Holder() == nullptr || Holder()->GetTransform().ChildCount() == 0);
}

TEST_F(SmashSoapPoolTest, TheSwapPlacesAndWakesThePreparedBlock)
{
    StartRun();
    Frames(1);
    const int bodiesBefore = engine::PhysicsWorld::Current()->BodyCount();
    engine::GameObject& prepared = Holder()->GetTransform().GetChild(0)->GetGameObject();
    engine::LogCapture log;
    Enter(Proxy(), Trigger("Soap4"));

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(Trigger("Soap4").ActiveSelf());
    // The block built at load, not a new one, now in the level beside the hidden whole block.
    const engine::Transform* block = &prepared.GetTransform();
    EXPECT_EQ(block->Parent(), &Level().GetTransform());
    EXPECT_EQ(Holder()->GetTransform().ChildCount(), 0);
    EXPECT_TRUE(prepared.ActiveInHierarchy());
    EXPECT_LT(engine::Vector3::Distance(block->Position(), {0.5f, 0.25f, 20.0f}), 1e-4f);  // level sits at y -0.5
    const float angle = engine::Quaternion::Angle(block->Rotation(), engine::Quaternion::Euler({180, 20, -160}));
    EXPECT_LT(angle, 0.05f);
    EXPECT_EQ(prepared.GetComponent<OnDisableHelper>()->smashCount, 6);
    Frames(2);
    // The whole block's trigger went; the six pieces came.
    EXPECT_EQ(engine::PhysicsWorld::Current()->BodyCount(), bodiesBefore - 1 + 6);
}

TEST_F(SmashSoapPoolTest, ABlockWithoutATemplateIsOnlyHiddenAndNotReportedAgain)
{
    StartRun();
    Frames(2);  // the pool has come to both blocks and said what Soap9 lacks
    engine::LogCapture log;
    Enter(Proxy(), Trigger("Soap9"));
    EXPECT_FALSE(Trigger("Soap9").ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Level().GetTransform().ChildCount(), 2);  // nothing new in the level
}

TEST_F(SmashSoapPoolTest, ResettingTheLevelTakesItsUnusedBlocksAlong)
{
    Boot();
    LevelCtrl::Instance().TotalReset();
    Frames(1);
    // The old holder went with the old level; the new level prepared its own.
    int holders = 0;
    engine::World::Current().Scenes().ForEachLoadedScene([&holders](engine::Scene& scene) {
        scene.ForEachObject([&holders](engine::GameObject& o) {
            if (o.Name() == SmashSoapPool::kHolderName && o.IsAlive())
                ++holders;
        });
    });
    EXPECT_EQ(holders, 1);
}

} // namespace
} // namespace game
