/*
 * Runs whole world frames with a renderer that draws nothing and checks what would have been
 * drawn. A test places objects, ticks the world, then reads two results: the counts kept by the
 * null renderer and the frame that the render system built, with its views, batches and lights.
 * The fixture supplies a world with one camera, two meshes and two materials. The last test goes
 * without it to see what an empty world submits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

class RenderSystemFixture : public ::testing::Test {
protected:
    RenderSystemFixture()
        : null(world.Services().Provide<Renderer>(std::make_unique<NullRenderer>())),
          box(std::make_shared<Mesh>(Primitives::Box())),
          sphere(std::make_shared<Mesh>(Primitives::Sphere())),
          red(std::make_shared<Material>(Color{1, 0, 0}, "red")),
          blue(std::make_shared<Material>(Color{0, 0, 1}, "blue"))
    {
        // Without a camera a frame has no views, so nothing placed by a test would be counted.
        GameObject::Create("camera").AddComponent<Camera>();
    }

    // Creates the object in the fixture's world and hands back its renderer, from which a test
    // reaches the object again through GetGameObject(). A null material is allowed and stands for
    // the default one.
    MeshRenderer& Place(std::string name, Vector3 at, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m)
    {
        GameObject& object = GameObject::Create(std::move(name));
        object.GetTransform().SetPosition(at);
        return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
    }

    // The downcast holds because the constructor put a NullRenderer into the world's services.
    const NullRenderer& Null() const { return static_cast<const NullRenderer&>(null); }

    // Must stay the first member: null is initialised from this world's services, and members are
    // built in the order of their declaration.
    World world;
    Renderer& null;
    std::shared_ptr<const Mesh> box;
    std::shared_ptr<const Mesh> sphere;
    std::shared_ptr<Material> red;
    std::shared_ptr<Material> blue;
};

// Eight placed objects are drawn: five red boxes, one blue box, one red sphere and one sphere
// without a material. They make four batches, one for each pair of mesh and material. The object
// behind the camera and the disabled renderer add nothing to either count.
TEST_F(RenderSystemFixture, BatchesSameMeshAndMaterial)
{
    for (int i = 0; i < 5; ++i)
        Place("red box", {static_cast<float>(i) - 2, 0, 10}, box, red);
    Place("blue box", {0, 1, 10}, box, blue);
    Place("red sphere", {0, -1, 10}, sphere, red);
    Place("unlit sphere", {1, -1, 10}, sphere, nullptr);
    Place("behind", {0, 0, -10}, box, red);
    Place("switched off", {0, 2, 10}, box, red).SetEnabled(false);

    world.Tick();
    EXPECT_EQ(Null().FramesRendered(), 1u);
    EXPECT_EQ(Null().LastFrame().views, 1);
    EXPECT_EQ(Null().LastFrame().drawCalls, 4);
    EXPECT_EQ(Null().LastFrame().instances, 8);

    const RenderView& view = RenderSystem::Of(world).LastFrame().views.at(0);
    ASSERT_EQ(view.batches.size(), 4u);
    // In order of first appearance; the material-less renderer draws with the default material.
    EXPECT_EQ(view.batches[0].material, red);
    EXPECT_EQ(view.batches[0].instances.size(), 5u);
    EXPECT_EQ(view.batches[3].material, RenderSystem::Of(world).DefaultMaterial());
    // Row 0, column 3 of the matrix holds the x translation. The fifth box was placed at 4 - 2 =
    // 2, so instances keep the order in which they were placed.
    EXPECT_NEAR(view.batches[0].instances[4].At(0, 3), 2.0f, 1e-6f);
}

// Renderers that differ only in whether they cast shadows go in batches of their own, so the
// shadow pass can leave one out; a copy casts as its original does.
TEST_F(RenderSystemFixture, ShadowCastingSplitsABatchAndACopyKeepsIt)
{
    Place("caster", {0, 0, 10}, box, red);
    MeshRenderer& ground = Place("ground", {1, 0, 10}, box, red);
    ground.SetCastShadows(false);
    Place("caster too", {2, 0, 10}, box, red);
    // The copy takes over the switched-off shadow, so it joins the ground in the second batch. The
    // two casters share the first one although the ground was placed between them.
    Instantiate(ground.GetGameObject());

    world.Tick();
    const RenderView& view = RenderSystem::Of(world).LastFrame().views.at(0);
    ASSERT_EQ(view.batches.size(), 2u);
    EXPECT_TRUE(view.batches[0].castsShadows);
    EXPECT_EQ(view.batches[0].instances.size(), 2u);
    EXPECT_FALSE(view.batches[1].castsShadows);
    EXPECT_EQ(view.batches[1].instances.size(), 2u);
}

TEST_F(RenderSystemFixture, DestroyedRendererIsNotDrawnInItsLastFrame)
{
    MeshRenderer& r = Place("doomed", {0, 0, 10}, box, red);
    world.Tick();
    EXPECT_EQ(Null().LastFrame().instances, 1);
    // Destroyed between two ticks, the renderer must be missing from the very next frame and from
    // the system's list of renderers.
    Destroy(r.GetGameObject());
    world.Tick();
    EXPECT_EQ(Null().LastFrame().instances, 0);
    EXPECT_TRUE(RenderSystem::Of(world).Renderers().empty());
}

TEST_F(RenderSystemFixture, CamerasInDepthOrderAndLights)
{
    GameObject& overlay = GameObject::Create("overlay");
    Camera& front = overlay.AddComponent<Camera>();
    // The lower depth puts this camera before the fixture's one, although it was created later.
    front.SetDepth(-1);
    front.SetClearMode(CameraClear::SolidColor);

    GameObject& sun = GameObject::Create("sun");
    sun.GetTransform().SetEulerAngles({90, 0, 0});  // straight down
    Light& light = sun.AddComponent<Light>();
    light.SetIntensity(0.8f);
    Light& ambient = GameObject::Create("ambient").AddComponent<Light>();
    ambient.SetType(LightType::Ambient);
    ambient.SetColor({0.2f, 0.3f, 0.4f});

    world.Tick();
    const RenderFrame& frame = RenderSystem::Of(world).LastFrame();
    ASSERT_EQ(frame.views.size(), 2u);
    EXPECT_EQ(frame.views[0].camera, &front);
    // Only the sun is listed. The ambient light goes into the frame's single ambient colour
    // instead.
    ASSERT_EQ(frame.lights.size(), 1u);
    // Turning by 90 degrees about x takes the forward axis +z to -y.
    EXPECT_NEAR(frame.lights[0].direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(frame.lights[0].intensity, 0.8f);
    EXPECT_NEAR(frame.ambient.b, 0.4f, 1e-6f);

    // With no enabled ambient light left, the frame falls back to the system's default ambient
    // colour.
    ambient.SetEnabled(false);
    world.Tick();
    EXPECT_EQ(RenderSystem::Of(world).LastFrame().ambient, RenderSystem::Of(world).DefaultAmbient());
}

TEST_F(RenderSystemFixture, WorldBoundsFollowTheTransform)
{
    MeshRenderer& r = Place("box", {0, 0, 10}, box, red);
    GameObject& parent = GameObject::Create("parent");
    // The parent still has scale 1 here, so the box keeps its local z of 10. Doubling the parent's
    // scale then doubles both its size, from 1 to 2, and its distance, from 10 to 20.
    r.GetTransform().SetParent(&parent.GetTransform());
    parent.GetTransform().SetLocalScale({2, 2, 2});
    Bounds b = r.WorldBounds();
    EXPECT_NEAR(b.Size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.Center().z, 20.0f, 1e-4f);
    // Turned 45 degrees, the box's footprint widens by the square root of two.
    parent.GetTransform().SetEulerAngles({0, 45, 0});
    b = r.WorldBounds();
    EXPECT_NEAR(b.Size().x, 2.0f * 1.41421356f, 1e-4f);
    // The turn is about y, so the height stays as it was.
    EXPECT_NEAR(b.Size().y, 2.0f, 1e-5f);
}

TEST_F(RenderSystemFixture, CopiedRendererSharesMeshAndRegistersOnItsOwn)
{
    MeshRenderer& r = Place("box", {0, 0, 10}, box, red);
    GameObject& copy = Instantiate(r.GetGameObject());
    world.Tick();
    // Original and copy point to the same mesh and material, so they fall into one batch of two
    // instances.
    EXPECT_EQ(Null().LastFrame().drawCalls, 1);
    EXPECT_EQ(Null().LastFrame().instances, 2);
    EXPECT_EQ(copy.GetComponent<MeshRenderer>()->GetMesh(), box);
    EXPECT_TRUE(copy.GetComponent<MeshRenderer>()->IsVisible());
}

TEST(RenderSystemSetUp, RendererGetsEveryFrameOfAnEmptyWorld)
{
    World world;
    // The world takes ownership of the renderer, and the reference is good only as long as the
    // world lives.
    auto& null = static_cast<NullRenderer&>(RenderSystem::UseRenderer(world, std::make_unique<NullRenderer>()));
    world.Tick();
    world.Tick();
    EXPECT_EQ(null.FramesRendered(), 2u);
    // Without a camera there is nothing to view, yet the renderer is still called once for each
    // tick.
    EXPECT_EQ(null.LastFrame().views, 0);
    EXPECT_EQ(RenderSystem::Of(world).LastFrame().frame, 2u);
}

} // namespace
} // namespace engine
