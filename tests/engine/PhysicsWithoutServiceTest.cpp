/*
 * Covers physics components when no PhysicsWorld is provided, when it is replaced during play, and
 * when their object is copied. The components keep their own settings, while motion comes from the
 * service in the world. Each test builds its own World first, because objects are created without
 * naming one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SimplePhysicsBackend.h"

namespace engine {
namespace {

TEST(PhysicsWithoutService, ComponentsKeepTheirSettingsAndDoNothing)
{
    World world;
    GameObject& object = GameObject::Create("piece");
    auto& body = object.AddComponent<Rigidbody>();
    object.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    body.SetUseGravity(false);
    // With no service there is nothing to act on the force, so velocity and position stay zero
    // after the tick, while the gravity setting is still remembered.
    body.AddForce({0, 250, 0});
    world.Tick();
    EXPECT_EQ(body.Velocity(), Vector3{});
    EXPECT_FALSE(body.UseGravity());
    EXPECT_EQ(object.GetTransform().Position(), Vector3{});
}

TEST(PhysicsWithoutService, ReplacingThePhysicsWorldLetsGoOfItsBodiesAndItsStep)
{
    World world;
    world.Services().Provide<PhysicsWorld>(std::make_unique<PhysicsWorld>(std::make_unique<SimplePhysicsBackend>()));
    GameObject& object = GameObject::Create("piece");
    auto& body = object.AddComponent<Rigidbody>();
    world.Tick();
    world.Tick();
    // Falling proves that the body was really simulated, so the zero velocity after the
    // replacement means something.
    EXPECT_LT(body.Velocity().y, 0.0f);
    // The old world goes; the body no longer belongs to any and the frame loop runs on.
    world.Services().Provide<PhysicsWorld>(std::make_unique<PhysicsWorld>(std::make_unique<SimplePhysicsBackend>()));
    world.Tick();
    EXPECT_EQ(body.Velocity(), Vector3{});
    // The new physics world does not take over existing bodies, so its count starts at 0.
    EXPECT_EQ(PhysicsWorld::Current()->BodyCount(), 0);
}

TEST(PhysicsWithoutService, CopiesKeepTheSettingsAndGetABodyOfTheirOwn)
{
    World world;
    auto& physics = world.Services().Provide<PhysicsWorld>(
        std::make_unique<PhysicsWorld>(std::make_unique<SimplePhysicsBackend>()));
    GameObject& original = GameObject::Create("piece");
    auto& body = original.AddComponent<Rigidbody>();
    body.SetMass(3.0f);
    body.SetIsKinematic(true);
    original.AddComponent<BoxCollider>().SetSize({1, 2, 3});
    GameObject& copy = Instantiate(original);
    // The original and its copy each have a body; sharing one would leave the count at 1.
    EXPECT_EQ(physics.BodyCount(), 2);
    ASSERT_NE(copy.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Rigidbody>()->Mass(), 3.0f);
    EXPECT_TRUE(copy.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->Size(), (Vector3{1, 2, 3}));
}

} // namespace
} // namespace engine
