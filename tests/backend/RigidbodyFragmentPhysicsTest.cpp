#include <gtest/gtest.h>

#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/core/World.h"
#include "engine/demolition/Blast.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/RigidbodyFragmentPhysics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

constexpr int kGround = 8;
constexpr int kDebris = 9;

// A breakable box one metre above a ground slab, with fragments as Bullet bodies that meet the
// ground only.
class FragmentBodies : public ::testing::Test {
protected:
    FragmentBodies()
    {
        physics = &world.Services().Provide<PhysicsWorld>(
            std::make_unique<PhysicsWorld>(std::make_unique<BulletPhysicsBackend>()));
        for (int layer = 0; layer < 32; ++layer)
            physics->SetLayerCollision(kDebris, layer, layer == kGround);
        world.Services().Provide<FragmentPhysics>(std::make_unique<RigidbodyFragmentPhysics>(kDebris));
        GameObject& ground = GameObject::Create("ground");
        ground.SetLayer(kGround);
        ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        box = &GameObject::Create("box");
        box->GetTransform().SetPosition({0, 1, 0});
        box->AddComponent<MeshRenderer>(std::make_shared<const Mesh>(Primitives::Box({1, 0.4f, 1})),
                                        std::make_shared<Material>());
        fracture = &box->AddComponent<Fracture>();
        fracture->SetFragmentCount(12);
        fracture->SetMass(2.0f);
    }

    void Seconds(double s)
    {
        for (int i = 0; i < static_cast<int>(s * 60); ++i)
            world.Tick();
    }

    World world;
    PhysicsWorld* physics = nullptr;
    GameObject* box = nullptr;
    Fracture* fracture = nullptr;
};

TEST_F(FragmentBodies, EachFragmentIsADynamicBodyOnTheDebrisLayer)
{
    const int before = physics->BodyCount();
    ASSERT_TRUE(fracture->Demolish());
    float mass = 0;
    for (GameObject* fragment : fracture->Fragments()) {
        const Rigidbody* body = fragment->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_EQ(fragment->Layer(), kDebris);
        mass += body->Mass();
    }
    EXPECT_NEAR(mass, 2.0f, 1e-3f);
    world.Tick();
    EXPECT_EQ(physics->BodyCount(), before + 12);
}

TEST_F(FragmentBodies, FragmentsFallAndComeToRestOnTheGround)
{
    ASSERT_TRUE(fracture->Demolish());
    Seconds(3);
    for (GameObject* fragment : fracture->Fragments()) {
        const float y = fragment->GetTransform().Position().y;
        EXPECT_GT(y, -0.05f) << "fell through the ground";
        EXPECT_LT(y, 0.6f) << "did not fall";
    }
}

TEST_F(FragmentBodies, BlastPushesThroughTheBodies)
{
    ASSERT_TRUE(fracture->Demolish());
    auto& blast = box->AddComponent<Blast>();
    blast.SetRadius(5);
    blast.SetStrength(6);
    EXPECT_EQ(blast.Explode(), 12);
    world.Tick();
    float fastest = 0;
    for (GameObject* fragment : fracture->Fragments())
        fastest = std::max(fastest, fragment->GetComponent<Rigidbody>()->Velocity().Magnitude());
    EXPECT_GT(fastest, 1.0f);
}

TEST_F(FragmentBodies, RemovingFragmentsRemovesEveryBody)
{
    world.Tick();
    const int before = physics->BodyCount();
    ASSERT_TRUE(fracture->Demolish());
    world.Tick();
    fracture->RemoveFragments();
    world.Tick();
    EXPECT_EQ(physics->BodyCount(), before);
}

} // namespace
} // namespace engine
