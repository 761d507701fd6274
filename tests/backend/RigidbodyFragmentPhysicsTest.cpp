/*
 * Breaks a box into fragments, sets off a blast on it and follows the pieces down to a floor.
 * Demolish makes the fragments and Explode gives them speed; the test then sums their masses,
 * ticks the world and looks at their heights. Both services are provided before the objects are
 * built, and the physics runs on the Bullet backend.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/core/World.h"
#include "engine/demolition/Blast.h"
#include "engine/demolition/Fracture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyFragmentPhysics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

// A box broken over a floor: its fragments are bodies of the physics world that share the mass,
// fly from the blast and come to rest on the floor instead of falling through it.
TEST(RigidbodyFragmentPhysics, FragmentsAreBodiesThatShareTheMassAndLandOnTheFloor)
{
    World world;
    world.Services().Provide<PhysicsWorld>(std::make_unique<PhysicsWorld>(std::make_unique<BulletPhysicsBackend>()));
    world.Services().Provide<FragmentPhysics>(std::make_unique<RigidbodyFragmentPhysics>());
    GameObject& floor = GameObject::Create("Floor");
    // The floor is 1 thick and centred at -0.5, so its top lies at y = 0.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({60, 1, 60});

    GameObject& thing = GameObject::Create("Thing");
    thing.GetTransform().SetPosition({0, 1, 0});
    thing.AddComponent<MeshRenderer>(std::make_shared<const Mesh>(Primitives::Box({1, 0.4f, 0.4f})), nullptr);
    Fracture& fracture = thing.AddComponent<Fracture>();
    fracture.SetFragmentCount(8);
    fracture.SetMass(4.0f);
    Blast& blast = thing.AddComponent<Blast>();
    ASSERT_TRUE(fracture.Demolish());
    EXPECT_GT(blast.Explode(), 0);

    float mass = 0.0f;
    // Velocities are read before the first Tick, so gravity cannot account for them.
    for (GameObject* fragment : fracture.Fragments()) {
        const auto* body = fragment->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_NE(fragment->GetComponent<BoxCollider>(), nullptr);
        EXPECT_GT(body->Velocity().Magnitude(), 0.0f) << "not pushed by the blast";
        mass += body->Mass();
    }
    EXPECT_NEAR(mass, 4.0f, 1e-3);

    for (int i = 0; i < 120; ++i)
        world.Tick();
    // The limit sits a little under the floor's top at 0, which leaves slack for a fragment's own
    // origin and for contact depth.
    for (GameObject* fragment : fracture.Fragments())
        EXPECT_GT(fragment->GetTransform().Position().y, -0.2f) << fragment->Name();
}

} // namespace
} // namespace engine
