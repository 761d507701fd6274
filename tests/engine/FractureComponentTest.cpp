/*
 * Checks Fracture::Demolish and Blast::Explode on objects in a running World. Demolish swaps a
 * mesh object for fragment objects, hides the original and asks the FragmentPhysics service for a
 * body for each fragment; Explode then pushes the fragments within its radius through the same
 * service. The fixture supplies the World, a material and a box mesh. Tests that need to see the
 * physics calls provide a RecordingPhysics before demolishing, while others use the built-in
 * FragmentMotion bodies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/demolition/Blast.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/Fragment.h"
#include "engine/demolition/FragmentMotion.h"
#include "engine/demolition/FragmentPhysics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

// Walks the loaded scenes instead of asking the Fracture, so it also finds fragments that the
// component has lost track of.
int CountFragmentObjects(World& world)
{
    int count = 0;
    world.Scenes().ForEachLoadedScene([&](Scene& scene) {
        scene.ForEachObject([&](GameObject& o) {
            // Destroyed objects are left out, so the count is already right after RemoveFragments,
            // before the Tick that frees them.
            if (o.IsAlive() && o.GetComponent<Fragment>())
                ++count;
        });
    });
    return count;
}

class FractureFixture : public ::testing::Test {
public:
    FractureFixture() : material(std::make_shared<Material>(Color{0.9f, 0.5f, 0.2f}, "soap")) {}

    // A null mesh leaves out the MeshRenderer, which is how the "NoRenderer" case is made. Counts
    // outside 8 to 40 are brought into that range by the time Demolish has run: 1 gives 8
    // fragments and 99 gives 40.
    Fracture& MakeBreakable(std::string name, std::shared_ptr<const Mesh> mesh, int count = 12)
    {
        GameObject& object = GameObject::Create(std::move(name));
        if (mesh)
            object.AddComponent<MeshRenderer>(std::move(mesh), material);
        Fracture& fracture = object.AddComponent<Fracture>();
        fracture.SetFragmentCount(count);
        return fracture;
    }

    // GameObject::Create takes no World argument, so a World has to exist before a test makes its
    // first object.
    World world;
    std::shared_ptr<Material> material;
    // The mesh is const, so several breakable objects can share this one.
    std::shared_ptr<const Mesh> box = std::make_shared<Mesh>(Primitives::Box());
};

struct DemolishCase {
    std::string name;
    // A function and not a ready object, because the table of cases is built before any fixture or
    // World exists.
    std::function<Fracture&(FractureFixture&)> setUp;
    bool breaks;
    // Counts the fragments present after the call, including those of an earlier demolition, so it
    // can be above 0 when breaks is false.
    int fragments;
    bool originalActive;
    std::string errorLine;  // a text the error line contains, or empty for none
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DemolishCases : public FractureFixture, public ::testing::WithParamInterface<DemolishCase> {};

TEST_P(DemolishCases, BreaksOrRefuses)
{
    const DemolishCase& c = GetParam();
    Fracture& fracture = c.setUp(*this);
    // Capturing starts after the setup, so only what the tested Demolish logs is checked.
    LogCapture log;
    EXPECT_EQ(fracture.Demolish(), c.breaks);
    EXPECT_EQ(static_cast<int>(fracture.Fragments().size()), c.fragments);
    // The component's own list and the scenes must agree, so a refusal may not leave stray
    // fragment objects behind.
    EXPECT_EQ(CountFragmentObjects(world), c.fragments);
    EXPECT_EQ(fracture.GetGameObject().ActiveSelf(), c.originalActive);
    if (c.errorLine.empty())
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    else
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.errorLine));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DemolishCases,
    ::testing::Values(
        DemolishCase{"Breaks", [](FractureFixture& f) -> Fracture& { return f.MakeBreakable("box", f.box); },
                     true, 12, false, ""},
        DemolishCase{"TypeNoneForbids",
                     [](FractureFixture& f) -> Fracture& {
                                                  Fracture& fr = f.MakeBreakable("box", f.box);
                         // Forbidding demolition is a setting and not a mistake, so the refusal
                         // comes without an error line.
                         fr.SetDemolitionType(DemolitionType::None);
                         return fr;
                     },
                     false, 0, true, ""},
        DemolishCase{"SecondTimeDoesNothing",
                     [](FractureFixture& f) -> Fracture& {
                                                  Fracture& fr = f.MakeBreakable("box", f.box, 9);
                         // The first demolition happens in the setup, so the tested call is the
                         // second: it returns false, logs no error, and leaves the 9 fragments and
                         // the hidden original as they were.
                         fr.Demolish();
                         return fr;
                     },
                     false, 9, false, ""},
        DemolishCase{"CountClampedUp", [](FractureFixture& f) -> Fracture& { return f.MakeBreakable("box", f.box, 1); },
                     true, 8, false, ""},
        DemolishCase{"CountClampedDown", [](FractureFixture& f) -> Fracture& { return f.MakeBreakable("box", f.box, 99); },
                     true, 40, false, ""},
        DemolishCase{"NoRenderer", [](FractureFixture& f) -> Fracture& { return f.MakeBreakable("bare", nullptr); },
                     false, 0, true, "no MeshRenderer"},
        DemolishCase{"FlatMesh",
                     [](FractureFixture& f) -> Fracture& {
                         // A plane has no thickness and so no inside to split. The call is refused
                         // with an error and the original stays active.
                         return f.MakeBreakable("sheet", std::make_shared<Mesh>(Primitives::Plane()));
                     },
                     false, 0, true, "encloses no volume"}),
    [](const ::testing::TestParamInfo<DemolishCase>& p) { return p.param.name; });

TEST_F(FractureFixture, FragmentsTakeTheOriginalsPlaceAndMaterial)
{
    Fracture& fracture = MakeBreakable("box", std::make_shared<Mesh>(Primitives::Box({1, 2, 3})), 20);
    GameObject& original = fracture.GetGameObject();
    original.SetLayer(4);
    original.GetTransform().SetPosition({5, 1, 2});
    original.GetTransform().SetEulerAngles({0, 90, 0});
    original.GetTransform().SetLocalScale({2, 2, 2});
    // Read before Demolish, which deactivates the original.
    const Bounds expected = original.GetComponent<MeshRenderer>()->WorldBounds();
    ASSERT_TRUE(fracture.Demolish());

    // A new Bounds has to act as empty. The expected box runs from x = 2 to x = 8, so one that
    // started as a point at the origin would pull the minimum down to 0.
    Bounds together;
    for (GameObject* f : fracture.Fragments()) {
        const MeshRenderer* r = f->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetMaterial(), material);
        EXPECT_EQ(f->Layer(), 4);
        EXPECT_EQ(f->GetComponent<Fragment>()->Source(), &fracture);
        together.Encapsulate(r->WorldBounds());
    }
    // Turned a quarter about Y and doubled, the 1 x 2 x 3 box spans 6 x 4 x 2 around (5, 1, 2).
    for (const auto& [got, want] : {std::pair{together.min, expected.min}, std::pair{together.max, expected.max}}) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
    // Pins the expected box itself, so the comparison above cannot pass with both sides wrong. The
    // side of length 3 is turned onto x and doubled, which gives 6.
    EXPECT_NEAR(expected.Size().x, 6.0f, 1e-4f);
}

TEST_F(FractureFixture, SameSeedSameFragments)
{
    Fracture& a = MakeBreakable("a", box, 15);
    // This mesh is built separately from the fixture's box, so equal fragments must come from the
    // seed and the shape, not from a shared mesh object.
    Fracture& b = MakeBreakable("b", std::make_shared<Mesh>(Primitives::Box()), 15);
    a.SetSeed(77);
    b.SetSeed(77);
    b.GetGameObject().GetTransform().SetPosition({10, 0, 0});
    ASSERT_TRUE(a.Demolish() && b.Demolish());
    const auto fa = a.Fragments();
    const auto fb = b.Fragments();
    // Stops the test on unequal sizes, since the loop uses the same index for both lists.
    ASSERT_EQ(fa.size(), fb.size());
    for (std::size_t i = 0; i < fa.size(); ++i) {
        // Moving the second object by 10 along x shifts only the places of its fragments; their
        // mesh points stay equal, as they do not include the object's position.
        EXPECT_EQ((fa[i]->GetTransform().Position() + Vector3{10, 0, 0}), fb[i]->GetTransform().Position());
        EXPECT_EQ(fa[i]->GetComponent<MeshRenderer>()->GetMesh()->Positions(),
                  fb[i]->GetComponent<MeshRenderer>()->GetMesh()->Positions());
    }
}

TEST_F(FractureFixture, MassIsSharedByVolume)
{
    Fracture& fracture = MakeBreakable("box", box, 10);
    fracture.SetMass(4.0f);
    ASSERT_TRUE(fracture.Demolish());
    float total = 0.0f;
    for (GameObject* f : fracture.Fragments()) {
        const Fragment* piece = f->GetComponent<Fragment>();
        // The default box has volume 1, so a mass of 4 is also its density: a piece of volume 0.1
        // weighs 0.4.
        EXPECT_NEAR(piece->Mass(), 4.0 * piece->Volume(), 1e-4);
        // The built-in body got the same mass.
        EXPECT_EQ(f->GetComponent<FragmentMotion>()->Mass(), piece->Mass());
        total += piece->Mass();
    }
    // The tolerance is wider than for one piece, because the rounding of ten masses adds up here.
    EXPECT_NEAR(total, 4.0f, 1e-3f);
}

TEST_F(FractureFixture, RemoveClearsEveryFragmentObject)
{
    Fracture& fracture = MakeBreakable("box", box, 16);
    ASSERT_TRUE(fracture.Demolish());
    const std::vector<GameObject*> fragments = fracture.Fragments();
    // A fragment moved out from under the root still belongs to the fracture.
    fragments[3]->GetTransform().SetParent(nullptr);
    world.Tick();
    fracture.RemoveFragments();
    // These three checks come before the next Tick: the list, the root and the count must be
    // cleared by the call itself.
    EXPECT_TRUE(fracture.Fragments().empty());
    EXPECT_EQ(fracture.FragmentRoot(), nullptr);
    EXPECT_EQ(CountFragmentObjects(world), 0);
    world.Tick();
    EXPECT_EQ(world.Find("box fragments"), nullptr);
    // This is the piece that was moved to the top of the scene. Destroying only the subtree of the
    // fragment root would have left it behind.
    EXPECT_EQ(world.Find("box fragment 3"), nullptr);
    // Removing twice is harmless; the original stays hidden and broken.
    fracture.RemoveFragments();
    EXPECT_TRUE(fracture.IsFractured());
    EXPECT_FALSE(fracture.GetGameObject().ActiveSelf());
}

TEST_F(FractureFixture, DestroyingTheOriginalTakesItsFragments)
{
    Fracture& fracture = MakeBreakable("box", box, 8);
    ASSERT_TRUE(fracture.Demolish());
    // The fragments hang under a separate root object and not under the original, so the Fracture
    // has to pass its own end on to them.
    Destroy(fracture.GetGameObject());
    world.Tick();
    EXPECT_EQ(CountFragmentObjects(world), 0);
    EXPECT_EQ(world.Find("box fragments"), nullptr);
}

TEST_F(FractureFixture, CopyTakesSettingsNotFragments)
{
    Fracture& fracture = MakeBreakable("box", box, 8);
    fracture.SetSeed(5);
    GameObject& copy = Instantiate(fracture.GetGameObject());
    ASSERT_TRUE(fracture.Demolish());
    // Made from the first copy after the original has broken, so the settings pass through two
    // copies, and the original's demolition must have left no mark on them.
    GameObject& later = Instantiate(copy);
    Fracture* copied = later.GetComponent<Fracture>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsFractured());
    EXPECT_TRUE(copied->Fragments().empty());
    EXPECT_EQ(copied->Seed(), 5u);
    // A copy is not only marked unbroken, it can be demolished itself, with the count of 8 it took
    // over.
    EXPECT_TRUE(copied->Demolish());
    EXPECT_EQ(copied->Fragments().size(), 8u);
}

// Records what demolition asks of physics.
class RecordingPhysics final : public FragmentPhysics {
public:
    // Only notes the request and gives the fragment no body, so fragments stay in place while this
    // service is used.
    void AttachBody(GameObject& fragment, float mass) override { bodies.push_back({&fragment, mass}); }
    void AddForce(GameObject& fragment, Vector3 force) override { forces.push_back({&fragment, force}); }
    // Entries are in call order. The pointers are good only as long as the fragments live.
    std::vector<std::pair<GameObject*, float>> bodies;
    std::vector<std::pair<GameObject*, Vector3>> forces;
};

TEST_F(FractureFixture, BodiesAndPushesGoThroughThePhysicsSeam)
{
    // The World takes ownership and hands back the general FragmentPhysics type; the cast is valid
    // because this very object was passed in. It has to be provided before Demolish, which is when
    // bodies are asked for.
    auto& physics = static_cast<RecordingPhysics&>(
        world.Services().Provide<FragmentPhysics>(std::make_unique<RecordingPhysics>()));
    Fracture& fracture = MakeBreakable("box", box, 10);
    Blast& blast = fracture.GetGameObject().AddComponent<Blast>();
    blast.SetRadius(2.0f);
    blast.SetStrength(5.0f);
    ASSERT_TRUE(fracture.Demolish());
    ASSERT_EQ(physics.bodies.size(), 10u);
    EXPECT_EQ(physics.bodies[0].first, fracture.Fragments()[0]);
    // The Blast sits on the original, which Demolish has deactivated, and must work when called
    // all the same.
    EXPECT_EQ(blast.Explode(), 10);
    ASSERT_EQ(physics.forces.size(), 10u);
    for (const auto& [object, force] : physics.forces) {
        const Vector3 away = object->GetTransform().Position() - blast.Centre();
        // A positive dot product means that the push points away from the centre and not towards
        // it.
        EXPECT_GT(Vector3::Dot(force, away), 0.0f);
        // Held for one fixed step, the force gives 5 m/s falling off to 0 at 2 m.
        const float mass = object->GetComponent<Fragment>()->Mass();
        const float speed = force.Magnitude() * 0.02f / mass;
        // A fragment 0.5 m from the centre should reach 5 * (1 - 0.5 / 2) = 3.75 m/s. Dividing by
        // the mass above shows that the speed does not depend on it.
        EXPECT_NEAR(speed, 5.0f * (1.0f - away.Magnitude() / 2.0f), 1e-3f);
    }
}

TEST_F(FractureFixture, BlastReachesOnlyFragmentsInItsRadius)
{
    Fracture& near = MakeBreakable("near", box, 8);
    Fracture& far = MakeBreakable("far", box, 8);
    // Moved before Demolish, because fragments appear where the original stands at that moment.
    far.GetGameObject().GetTransform().SetPosition({20, 0, 0});
    ASSERT_TRUE(near.Demolish() && far.Demolish());
    GameObject& bomb = GameObject::Create("bomb");
    Blast& blast = bomb.AddComponent<Blast>();
    blast.SetRadius(3.0f);
    // The bomb belongs to neither fracture and finds fragments by distance alone: the 8 near the
    // origin count, the 8 around x = 20 lie far beyond its radius of 3.
    EXPECT_EQ(blast.Explode(), 8);
}

TEST_F(FractureFixture, FragmentsFlyApartWithTheBuiltInBodies)
{
    Fracture& fracture = MakeBreakable("box", box, 20);
    Blast& blast = fracture.GetGameObject().AddComponent<Blast>();
    blast.SetOffset({0, -0.5f, 0});  // from below, so everything also rises
    ASSERT_TRUE(fracture.Demolish());
    std::vector<float> before;
    // Distances are noted before the push, as a starting point for each fragment.
    for (GameObject* f : fracture.Fragments())
        before.push_back(Vector3::Distance(f->GetTransform().Position(), blast.Centre()));
    EXPECT_EQ(blast.Explode(), 20);
    // Explode only hands out forces; the bodies turn them into movement during these Ticks.
    for (int i = 0; i < 6; ++i)
        world.Tick();
    const auto after = fracture.Fragments();
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_GT(Vector3::Distance(after[i]->GetTransform().Position(), blast.Centre()), before[i] + 0.1f) << i;
    }
}

TEST_F(FractureFixture, DelayedBlastPushesLater)
{
    auto& physics = static_cast<RecordingPhysics&>(
        world.Services().Provide<FragmentPhysics>(std::make_unique<RecordingPhysics>()));
    Fracture& fracture = MakeBreakable("box", box, 8);
    Blast& blast = GameObject::Create("bomb").AddComponent<Blast>();
    ASSERT_TRUE(fracture.Demolish());
    // The result counts fragments pushed by the call itself, so a delayed blast returns 0 even
    // though it reaches 8 later.
    EXPECT_EQ(blast.Explode(0.5f), 0);
    world.Tick();
    EXPECT_TRUE(physics.forces.empty());
    // Together with the Tick above, these 41 frames have to cover the half second of delay.
    for (int i = 0; i < 40; ++i)
        world.Tick();
    EXPECT_EQ(physics.forces.size(), 8u);
}

TEST(DemolitionTypeNames, RoundTrip)
{
    for (const DemolitionType t : {DemolitionType::None, DemolitionType::Runtime})
        EXPECT_EQ(ParseDemolitionType(DemolitionTypeName(t)), t);
    EXPECT_EQ(DemolitionTypeName(DemolitionType::None), "none");
    // Names are matched with their case. An unknown one gives nullopt and not a default type.
    EXPECT_EQ(ParseDemolitionType("None"), std::nullopt);
}

} // namespace
} // namespace engine
