#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/CoDelegator.h"
#include "game/core/Launch.h"

namespace game {
namespace {

using engine::LogLevel;

TEST(Launch, WakeWritesTheTwoLinesOnceInOrder)
{
    engine::World world;
    engine::LogCapture log;
    engine::GameObject::Create("Launch").AddComponent<Launch>();
    for (int i = 0; i < 5; ++i)
        world.Tick();

    std::vector<std::string> wake;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Info)
            wake.push_back(line.text);
    ASSERT_EQ(wake.size(), 2u);
    EXPECT_EQ(wake[0], " Launch Awake Begin......");
    EXPECT_EQ(wake[1], " QuillFrameWork Version:0.1.0");
}

TEST(Launch, AttachesOneRoutineRunnerAndSurvivesSceneLoads)
{
    engine::World world;
    world.Scenes().Register("Other", {[] { engine::GameObject::Create("Scenery"); }});
    engine::GameObject& object = engine::GameObject::Create("Launch");
    object.AddComponent<CoDelegator>();
    const Launch& launch = object.AddComponent<Launch>();

    EXPECT_EQ(object.GetComponents<CoDelegator>().size(), 1u);
    EXPECT_EQ(CoDelegator::Instance(), object.GetComponent<CoDelegator>());

    world.Scenes().LoadScene("Other");
    world.Tick();
    const engine::Ref<const Launch> kept(&launch);
    EXPECT_TRUE(kept);
    EXPECT_EQ(&object.GetScene(), &world.Scenes().PersistentScene());
}

TEST(Launch, StartRunsTheStartupRoutineToItsEnd)
{
    engine::World world;
    engine::LogCapture log;
    Launch& launch = engine::GameObject::Create("Launch").AddComponent<Launch>();
    EXPECT_FALSE(launch.StartupDone());
    for (int i = 0; i < 3; ++i)
        world.Tick();
    EXPECT_TRUE(launch.StartupDone());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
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

    EXPECT_FALSE(engine::Ref<engine::GameObject>(&second));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has instance destory CoDelegator"));
    for (int i = 0; i < 3; ++i)
        world.Tick();
    EXPECT_TRUE(first.StartupDone());
}

} // namespace
} // namespace game
