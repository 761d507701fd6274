#include <gtest/gtest.h>

#include "GlSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

using testing::PixelAt;
using testing::Rgb;

class GlRendererTest : public testing::GlSceneFixture {};

std::shared_ptr<const Mesh> SharedBox(Vector3 size = Vector3::One())
{
    return std::make_shared<const Mesh>(Primitives::Box(size));
}

std::shared_ptr<Texture> SolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    auto t = std::make_shared<Texture>();
    t->width = t->height = 2;
    for (int i = 0; i < 4; ++i)
        t->rgba.insert(t->rgba.end(), {r, g, b, 255});
    return t;
}

// Unlit: no directional light and full white ambient, so a surface shows its colour as it is.
void MakeUnlit(World& world)
{
    RenderSystem::Of(world).SetDefaultAmbient({1, 1, 1, 1});
}

TEST_F(GlRendererTest, SolidClearAndSkyGradient)
{
    Camera& camera = AddCamera({0, 1, 0}, {0, 0, 0});
    camera.SetClearMode(CameraClear::SolidColor);
    camera.SetClearColor({1, 0, 0, 1});
    const Rgb solid = PixelAt(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_EQ(solid.r, 255);
    EXPECT_EQ(solid.g + solid.b, 0);

    camera.SetClearMode(CameraClear::Sky);
    Sky sky;
    sky.top = {0, 0, 1, 1};
    sky.horizon = {1, 1, 1, 1};
    RenderSystem::Of(world).SetSky(sky);
    const FramePixels frame = Frame();
    const Rgb top = PixelAt(frame, kWidth / 2, 0);
    const Rgb middle = PixelAt(frame, kWidth / 2, kHeight / 2);
    const Rgb bottom = PixelAt(frame, kWidth / 2, kHeight - 1);
    EXPECT_LT(top.r, middle.r - 40);     // bluer towards the zenith
    EXPECT_GT(middle.r, 245);            // the horizon runs through the middle of a level view
    EXPECT_EQ(bottom.r, 255);            // below the horizon the sky stays at its horizon colour
    EXPECT_EQ(top.b, 255);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1);  // the sky alone
}

TEST_F(GlRendererTest, WithoutCameraTheFrameIsClearedToTheHorizon)
{
    Sky sky;
    sky.horizon = {0, 1, 0, 1};
    RenderSystem::Of(world).SetSky(sky);
    const Rgb pixel = PixelAt(Frame(), 10, 10);
    EXPECT_EQ(pixel.g, 255);
    EXPECT_EQ(pixel.r + pixel.b, 0);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 0);
}

TEST_F(GlRendererTest, ALaterCameraThatClearsDepthOnlyDrawsOverAnEarlierOne)
{
    Camera& back = AddCamera({0, 0, -4}, {0, 0, 0});
    back.SetClearMode(CameraClear::SolidColor);
    back.SetClearColor({1, 0, 0, 1});
    back.SetCullingMask(0);  // sees nothing: only its clear shows
    Camera& front = AddCamera({0, 0, -4}, {0, 0, 0});
    front.SetDepth(1);
    front.SetClearMode(CameraClear::DepthOnly);
    MakeUnlit(world);
    auto green = std::make_shared<Material>(Color{0, 1, 0, 1});
    green->SetSpecular(0);
    AddMesh(SharedBox(), green, {0, 0, 0});
    const FramePixels frame = Frame();
    const Rgb centre = PixelAt(frame, kWidth / 2, kHeight / 2);
    const Rgb corner = PixelAt(frame, 2, 2);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(corner.r, 255);  // the first camera's clear shows around the box
    EXPECT_EQ(corner.g, 0);
}

struct LightingCase {
    const char* name;
    float yaw;     // degrees the box is turned about +Y
    Vector3 scale;
};

class GlRendererLighting : public testing::GlSceneFixture, public ::testing::WithParamInterface<LightingCase> {};

// The camera looks along +Z at the box's -Z face; the light travels along +Z too, so that face
// gets the light by the cosine of the box's turn, however the box is stretched.
TEST_P(GlRendererLighting, DiffuseAndAmbientLightAFaceByItsAngle)
{
    Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0});
    AddSun({0, 0, 0}, 0.5f);
    RenderSystem::Of(world).SetDefaultAmbient({0.2f, 0.2f, 0.2f, 1});
    auto material = std::make_shared<Material>(Color{0.8f, 0.4f, 0.2f, 1});
    material->SetSpecular(0);
    MeshRenderer& box = AddMesh(SharedBox(), material, {0, 0, 0}, {0, GetParam().yaw, 0});
    box.GetTransform().SetLocalScale(GetParam().scale);
    // The middle of the face, pulled a little towards the camera's axis.
    const Vector3 faceCentre = box.GetTransform().Rotation() * Vector3{0, 0, -0.5f * GetParam().scale.z};
    const auto [x, y] = ScreenPoint(camera, faceCentre * 0.98f);
    const Rgb face = PixelAt(Frame(), x, y);
    const double light = 0.2 + 0.5 * std::cos(GetParam().yaw * 3.14159265 / 180.0);
    EXPECT_NEAR(face.r, 0.8 * light * 255, 2);
    EXPECT_NEAR(face.g, 0.4 * light * 255, 2);
    EXPECT_NEAR(face.b, 0.2 * light * 255, 2);
}

INSTANTIATE_TEST_SUITE_P(Faces, GlRendererLighting,
                         ::testing::Values(LightingCase{"Facing", 0, {1, 1, 1}},
                                           LightingCase{"Turned", 40, {1, 1, 1}},
                                           LightingCase{"TurnedAndStretched", 40, {3, 0.5f, 0.6f}}),
                         [](const ::testing::TestParamInfo<LightingCase>& p) { return std::string(p.param.name); });

struct StretchCase {
    const char* name;
    float stretchX;
    double cosine;  // of the stretched quad's true normal with the light
};

class GlRendererStretch : public testing::GlSceneFixture, public ::testing::WithParamInterface<StretchCase> {};

// A quad slanted at 45 degrees (normal (1, 0, -1)) stretched along X: its normal turns the other
// way than its surface, towards -Z when stretched and towards +X when squeezed.
TEST_P(GlRendererStretch, NormalsFollowTheStretchedSurface)
{
    auto quad = Mesh::Create({{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}},
                             std::vector<Vector3>(4, Vector3{1, 0, -1}.Normalized()), std::vector<TexCoord>(4),
                             {0, 1, 2, 0, 2, 3});
    ASSERT_TRUE(quad) << quad.Error();
    Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
    AddSun({0, 0, 0}, 0.5f);
    RenderSystem::Of(world).SetDefaultAmbient({0.2f, 0.2f, 0.2f, 1});
    auto material = std::make_shared<Material>(Color{1, 1, 1, 1});
    material->SetSpecular(0);
    MeshRenderer& r = AddMesh(std::make_shared<const Mesh>(std::move(*quad)), material, {0, 0, 0});
    r.GetTransform().SetLocalScale({GetParam().stretchX, 1, 1});
    const auto [x, y] = ScreenPoint(camera, {0, 0, 0});
    EXPECT_NEAR(PixelAt(Frame(), x, y).r, (0.2 + 0.5 * GetParam().cosine) * 255, 2);
}

INSTANTIATE_TEST_SUITE_P(Quads, GlRendererStretch,
                         ::testing::Values(StretchCase{"AsBuilt", 1, 0.70711}, StretchCase{"Stretched", 3, 0.94868},
                                           StretchCase{"Squeezed", 0.5f, 0.44721}),
                         [](const ::testing::TestParamInfo<StretchCase>& p) { return std::string(p.param.name); });

// A second sun adds its light unshadowed; a highlight adds the light's colour times the
// material's specular strength where the face mirrors the light into the camera.
TEST_F(GlRendererTest, SecondLightAndSpecularAddUp)
{
    Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0});
    AddSun({0, 0, 0}, 0.3f);
    AddSun({0, 0, 0}, 0.2f);
    RenderSystem::Of(world).SetDefaultAmbient({0.1f, 0.1f, 0.1f, 1});
    auto material = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1});
    material->SetSpecular(0.4f);
    material->SetShininess(8);
    AddMesh(SharedBox(), material, {0, 0, 0});
    const auto [x, y] = ScreenPoint(camera, {0, 0, -0.5f});
    // Facing both suns and the camera head on: 0.5 * (0.1 + 0.3 + 0.2) + 0.4 * (0.3 + 0.2).
    EXPECT_NEAR(PixelAt(Frame(), x, y).r, (0.5 * 0.6 + 0.4 * 0.5) * 255, 3);
}

// A rim light adds the sky's colour where the surface turns away from the eye and nothing where it
// faces it; a material without one is drawn as before.
TEST_F(GlRendererTest, RimLightBrightensTheSilhouetteOnly)
{
    Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0});
    RenderSystem::Of(world).SetDefaultAmbient({0.3f, 0.3f, 0.3f, 1});
    auto sphere = std::make_shared<const Mesh>(Primitives::Sphere(0.5f, 48, 32));
    auto plain = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1});
    plain->SetSpecular(0);
    auto waxy = std::make_shared<Material>(*plain);
    waxy->SetRim(1.0f);
    AddMesh(sphere, plain, {-0.8f, 0, 0});
    AddMesh(sphere, waxy, {0.8f, 0, 0});
    const FramePixels frame = Frame();
    const auto at = [&](Vector3 p) {
        const auto [x, y] = ScreenPoint(camera, p);
        return PixelAt(frame, x, y).r;
    };
    // The centres face the camera: no rim.
    EXPECT_NEAR(at({-0.8f, 0, -0.5f}), 0.15 * 255, 2);
    EXPECT_NEAR(at({0.8f, 0, -0.5f}), 0.15 * 255, 2);
    // Near the outer edges the waxy sphere is clearly brighter, the plain one is not.
    EXPECT_NEAR(at({-0.8f - 0.45f, 0, -0.2f}), 0.15 * 255, 2);
    EXPECT_GT(at({0.8f + 0.45f, 0, -0.2f}), 0.15 * 255 + 20);
}

// Every live particle in one more draw call, as a square facing the screen, in front of what is
// behind it and hidden by what is in front.
TEST_F(GlRendererTest, ParticlesAreScreenFacingSquaresInOneDrawCall)
{
    Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0});
    MakeUnlit(world);
    auto wall = std::make_shared<Material>(Color{0, 0, 1, 1});
    wall->SetSpecular(0);
    AddMesh(SharedBox({10, 10, 1}), wall, {0, 0, 2});
    AddMesh(SharedBox({0.5f, 0.5f, 0.5f}), wall, {1.5f, 0, -1});
    ParticleSystem& particles = GameObject::Create("Crumbs").AddComponent<ParticleSystem>();
    particles.SetGravity({});
    ParticleBurst burst;
    burst.count = 300;
    burst.spread = 0.0f;
    burst.sizeJitter = 0.0f;
    burst.size = 0.6f;
    burst.lifetime = 100.0f;
    burst.color = {1, 0, 0, 1};
    particles.Emit(burst);
    burst.position = {1.5f, 0, 0};  // behind the small box
    burst.count = 1;
    particles.Emit(burst);
    const FramePixels frame = Frame();
    const auto at = [&](Vector3 p) {
        const auto [x, y] = ScreenPoint(camera, p);
        return PixelAt(frame, x, y);
    };
    EXPECT_EQ(at({0, 0, 0}).r, 255);
    EXPECT_EQ(at({0.25f, 0.25f, 0}).r, 255);  // the square reaches its corners
    EXPECT_EQ(at({0.5f, 0, 0}).b, 255);       // and no further
    EXPECT_EQ(at({1.5f, 0, 0}).b, 255);       // hidden by the box in front
    EXPECT_EQ(renderer->LastFrame().particles, 301);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2 + 1 + 1);  // the two boxes (no sun, no shadows), particles, sky
}

// A particle is a quad facing the screen: narrowed across by its squash first, then turned by
// its spin in the screen plane. One point of each case lies inside the quad, one outside.
struct ParticleQuadCase {
    const char* name;
    float squash;
    float spin;
    Vector3 inside;
    Vector3 outside;
};

class GlParticleQuad : public testing::GlSceneFixture, public ::testing::WithParamInterface<ParticleQuadCase> {};

TEST_P(GlParticleQuad, IsNarrowedThenTurnedInTheScreenPlane)
{
    const ParticleQuadCase& c = GetParam();
    Camera& camera = AddCamera({0, 0, -6}, {0, 0, 0});
    RenderFrame frame;
    frame.views.push_back({&camera, camera.ViewMatrix(), camera.ProjectionMatrix(), camera.GetTransform().Position(),
                           CameraClear::SolidColor, Color{0, 0, 1, 1}, {}});
    frame.ambient = {1, 1, 1, 1};
    frame.particles.push_back({{0, 0, 0}, 1.0f, {1, 0, 0, 1}, c.squash, c.spin});
    renderer->Render(frame);
    EXPECT_EQ(GlFrame::TakeError(), 0u);
    const FramePixels pixels = GlFrame::ReadPixels(kWidth, kHeight);
    const auto at = [&](Vector3 p) {
        const auto [x, y] = ScreenPoint(camera, p);
        return PixelAt(pixels, x, y);
    };
    EXPECT_EQ(at(c.inside).r, 255);
    EXPECT_EQ(at(c.outside).b, 255);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlParticleQuad,
    ::testing::Values(ParticleQuadCase{"Square", 1.0f, 0.0f, {0.4f, 0.4f, 0}, {0.6f, 0, 0}},
                      ParticleQuadCase{"SpunAnEighthTurn", 1.0f, 0.7853982f, {0.6f, 0, 0}, {0.4f, 0.4f, 0}},
                      ParticleQuadCase{"Squashed", 0.5f, 0.0f, {0, 0.45f, 0}, {0.35f, 0, 0}},
                      ParticleQuadCase{"SquashedThenSpunAQuarterTurn", 0.5f, 1.5707964f, {0.45f, 0, 0}, {0, 0.35f, 0}}),
    [](const ::testing::TestParamInfo<ParticleQuadCase>& p) { return std::string(p.param.name); });

TEST_F(GlRendererTest, BackFacesAreCulledSoTheInsideOfABoxIsNotDrawn)
{
    // From inside a box only back faces face the camera: nothing of it is drawn.
    Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
    camera.SetClearMode(CameraClear::SolidColor);
    camera.SetClearColor({0, 0, 1, 1});
    MakeUnlit(world);
    AddMesh(SharedBox({4, 4, 4}), std::make_shared<Material>(Color{1, 0, 0, 1}), {0, 0, 0});
    const Rgb pixel = PixelAt(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_EQ(pixel.b, 255);
    EXPECT_EQ(pixel.r, 0);
}

// Light straight down: the ground right under a raised box is in its shadow. A ground that
// casts none itself stays out of the shadow pass and still receives the box's.
class GlShadowedGround : public testing::GlSceneFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(GlShadowedGround, ShadowDarkensTheGroundBehindABox)
{
    const bool groundCasts = GetParam();
    Camera& camera = AddCamera({0, 6, -6}, {45, 0, 0});
    AddSun({90, 0, 0}, 0.6f);
    RenderSystem::Of(world).SetDefaultAmbient({0.3f, 0.3f, 0.3f, 1});
    auto ground = std::make_shared<Material>(Color{1, 1, 1, 1});
    ground->SetSpecular(0);
    AddMesh(std::make_shared<const Mesh>(Primitives::Plane(20, 20)), ground, {0, 0, 0}).SetCastShadows(groundCasts);
    AddMesh(SharedBox(), std::make_shared<Material>(Color{1, 0, 0, 1}), {2, 1.5f, 0});
    const FramePixels frame = Frame();
    const auto [sx, sy] = ScreenPoint(camera, {2, 0, 0});
    const auto [ox, oy] = ScreenPoint(camera, {-2, 0, 0});
    EXPECT_NEAR(PixelAt(frame, sx, sy).r, 0.3 * 255, 3);  // ambient only
    EXPECT_NEAR(PixelAt(frame, ox, oy).r, 0.9 * 255, 3);  // ambient and the full sun
    EXPECT_EQ(renderer->LastFrame().shadowDrawCalls, groundCasts ? 2 : 1);
    EXPECT_EQ(renderer->LastFrame().drawCalls, (groundCasts ? 2 : 1) + 2 + 1);  // shadows, both meshes, the sky
}

INSTANTIATE_TEST_SUITE_P(Ground, GlShadowedGround, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Casts" : "CastsNone"; });

// The lit shader comes in variants by what a surface uses; each of them must build, whatever
// mix of switches a material and a frame give.
TEST_F(GlRendererTest, EveryLitShaderVariantBuilds)
{
    for (int lights = 0; lights <= LitVariant::kMaxLights; ++lights)
        for (int bits = 0; bits < 16; ++bits) {
            const LitVariant variant{lights, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
            const auto program = GlLitPrograms::Build(variant);
            EXPECT_TRUE(program) << "lights " << lights << ", switches " << bits << ": " << program.Error();
        }
    EXPECT_EQ(GlFrame::TakeError(), 0u);
}

TEST_F(GlRendererTest, FarSurfacesFadeIntoTheSky)
{
    Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
    MakeUnlit(world);
    Sky sky;
    sky.horizon = {0, 1, 0, 1};
    RenderSystem::Of(world).SetSky(sky);
    renderer->SetFog(10, 50);
    auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
    red->SetSpecular(0);
    AddMesh(SharedBox({2, 2, 2}), red, {-1, 0, 6});   // near: as it is
    AddMesh(SharedBox({20, 20, 2}), red, {12, 0, 80});  // beyond the fog's end: the horizon
    const FramePixels frame = Frame();
    const auto [nx, ny] = ScreenPoint(camera, {-1, 0, 5});
    const auto [fx, fy] = ScreenPoint(camera, {12, 0, 79});
    const Rgb near = PixelAt(frame, nx, ny);
    const Rgb far = PixelAt(frame, fx, fy);
    EXPECT_EQ(near.r, 255);
    EXPECT_EQ(near.g, 0);
    EXPECT_EQ(far.r, 0);
    EXPECT_EQ(far.g, 255);
}

struct InstancingCase {
    int pieces;
};

class GlRendererInstancing : public testing::GlSceneFixture, public ::testing::WithParamInterface<InstancingCase> {};

// Pieces sharing one mesh in five materials: five shadow draws, five scene draws and the sky,
// however many pieces there are.
TEST_P(GlRendererInstancing, DrawCallsFollowBatchesNotPieces)
{
    AddCamera({0, 12, -5}, {65, 0, 0});
    AddSun({50, 30, 0});
    auto mesh = SharedBox({0.2f, 0.2f, 0.2f});
    std::vector<std::shared_ptr<Material>> materials;
    for (int m = 0; m < 5; ++m)
        materials.push_back(std::make_shared<Material>(Color{0.2f * static_cast<float>(m), 0.5f, 0.5f, 1}));
    const int side = static_cast<int>(std::ceil(std::sqrt(GetParam().pieces)));
    for (int i = 0; i < GetParam().pieces; ++i)
        AddMesh(mesh, materials[static_cast<std::size_t>(i % 5)],
                {(static_cast<float>(i % side) - 0.5f * static_cast<float>(side)) * 0.15f, 0.1f,
                 (static_cast<float>(i / side) - 0.5f * static_cast<float>(side)) * 0.15f});
    Frame();
    const GlRenderer::Stats& stats = renderer->LastFrame();
    EXPECT_EQ(stats.instances, GetParam().pieces);
    EXPECT_EQ(stats.batches, 5);
    EXPECT_EQ(stats.shadowDrawCalls, 5);
    EXPECT_EQ(stats.drawCalls, 11);
    EXPECT_EQ(renderer->CachedMeshes(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PieceCounts, GlRendererInstancing,
                         ::testing::Values(InstancingCase{5}, InstancingCase{2000}),
                         [](const ::testing::TestParamInfo<InstancingCase>& p) { return std::to_string(p.param.pieces) + "Pieces"; });

// A mesh's GPU copy lives while anything holds the mesh, and is freed after the frame it goes.
TEST_F(GlRendererTest, MeshCopiesAreKeptByIdAndFreedWithTheMesh)
{
    AddCamera({0, 0, -4}, {0, 0, 0});
    auto mesh = SharedBox();
    auto material = std::make_shared<Material>();
    MeshRenderer& first = AddMesh(mesh, material, {-1, 0, 0});
    // A copy of a mesh shares its id, so it shares the GPU copy too.
    AddMesh(std::make_shared<const Mesh>(*mesh), material, {1, 0, 0});
    Frame();
    EXPECT_EQ(renderer->CachedMeshes(), 1u);
    EXPECT_EQ(renderer->LastFrame().batches, 2);  // batches go by mesh object, uploads by id

    for (MeshRenderer* r : RenderSystem::Of(world).Renderers())
        r->SetMesh(nullptr);
    (void)first;
    mesh.reset();
    Frame();
    EXPECT_EQ(renderer->CachedMeshes(), 0u);
}

TEST_F(GlRendererTest, InMemoryTexturesAreUploadedAgainOnlyWhenTheirVersionChanges)
{
    Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
    MakeUnlit(world);
    auto texture = SolidTexture(0, 255, 0);
    auto material = std::make_shared<Material>();
    material->SetSpecular(0);
    material->SetTexture(texture);
    AddMesh(SharedBox(), material, {0, 0, 0});
    const auto [x, y] = ScreenPoint(camera, {0, 0, -0.5f});

    EXPECT_EQ(PixelAt(Frame(), x, y).g, 255);
    const std::uint64_t uploads = renderer->TextureUploads();
    Frame();
    EXPECT_EQ(renderer->TextureUploads(), uploads);  // same version: nothing uploaded

    for (std::size_t i = 0; i < texture->rgba.size(); i += 4) {
        texture->rgba[i] = 255;
        texture->rgba[i + 1] = 0;
    }
    EXPECT_EQ(PixelAt(Frame(), x, y).g, 255) << "a change without a new version is not seen";
    ++texture->version;
    const Rgb changed = PixelAt(Frame(), x, y);
    EXPECT_EQ(changed.r, 255);
    EXPECT_EQ(changed.g, 0);
    EXPECT_EQ(renderer->TextureUploads(), uploads + 1);
}

TEST_F(GlRendererTest, TexturesByPathComeFromTheSourceAndAMissingOneIsWhite)
{
    Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
    MakeUnlit(world);
    // 1 x 2, rows from the top: blue over yellow.
    bitmaps["Atlas/two.png"] = std::make_shared<Bitmap>(1, 2, std::vector<std::uint8_t>{0, 0, 255, 255, 255, 255, 0, 255});
    auto textured = std::make_shared<Material>();
    textured->SetSpecular(0);
    textured->SetTexturePath("Atlas/two.png");
    auto missing = std::make_shared<Material>(Color{1, 0, 1, 1});
    missing->SetSpecular(0);
    missing->SetTexturePath("Atlas/none.png");
    AddMesh(SharedBox(), textured, {-1, 0, 0});
    AddMesh(SharedBox(), missing, {1, 0, 0});
    LogCapture log;
    const FramePixels frame = Frame();
    Frame();

    // The box face's top half shows the image's top row (blended a little with the other row).
    const auto [tx, ty] = ScreenPoint(camera, {-1, 0.25f, -0.5f});
    const auto [bx, by] = ScreenPoint(camera, {-1, -0.25f, -0.5f});
    EXPECT_GT(PixelAt(frame, tx, ty).b, 200);
    EXPECT_LT(PixelAt(frame, tx, ty).r, 60);
    EXPECT_GT(PixelAt(frame, bx, by).r, 200);
    EXPECT_LT(PixelAt(frame, bx, by).b, 60);
    const auto [mx, my] = ScreenPoint(camera, {1, 0, -0.5f});
    const Rgb plain = PixelAt(frame, mx, my);  // white texture: the colour alone
    EXPECT_EQ(plain.r, 255);
    EXPECT_EQ(plain.g, 0);
    EXPECT_EQ(plain.b, 255);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // said once, not every frame
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas/none.png"));
}

TEST_F(GlRendererTest, ATextureWhosePixelsDoNotFitItsSizeIsDrawnWhite)
{
    Camera& camera = AddCamera({0, 0, -4}, {0, 0, 0});
    MakeUnlit(world);
    auto texture = SolidTexture(0, 255, 0);
    texture->rgba.resize(3);
    auto material = std::make_shared<Material>(Color{1, 1, 0, 1});
    material->SetSpecular(0);
    material->SetTexture(texture);
    AddMesh(SharedBox(), material, {0, 0, 0});
    LogCapture log;
    const auto [x, y] = ScreenPoint(camera, {0, 0, -0.5f});
    const Rgb pixel = PixelAt(Frame(), x, y);
    EXPECT_EQ(pixel.r, 255);
    EXPECT_EQ(pixel.g, 255);
    EXPECT_EQ(pixel.b, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

} // namespace
} // namespace engine
