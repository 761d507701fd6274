/*
 * Tests the particle pool from emission to the rendered frame. Most tests emit bursts, advance
 * them by hand with Simulate and read the outcome through AppendQuads, which adds to the vector it
 * is given; the last one goes through world.Tick() and reads the frame of the RenderSystem. The
 * fixture supplies a world, a renderer, a camera and one particle system. Expected values assume
 * single steps of known length, so changing a step changes the numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : particles(GameObject::Create("Crumbs").AddComponent<ParticleSystem>())
    {
        // Renderer and camera are set up for the test that reads the last frame after a tick.
        RenderSystem::UseRenderer(world, std::make_unique<NullRenderer>());
        GameObject::Create("Camera").AddComponent<Camera>();
    }

    // A burst without spread or size jitter, so that positions and sizes can be predicted.
    // Lifetimes still vary, which is why tests that need particles to survive pass a long one.
    static ParticleBurst Still(int count, float lifetime = 1.0f)
    {
        ParticleBurst burst;
        burst.count = count;
        burst.spread = 0.0f;
        burst.sizeJitter = 0.0f;
        burst.lifetime = lifetime;
        return burst;
    }

    // Must stay declared before particles: members are initialised in this order, and the
    // initialiser of particles already creates a game object, which needs the world to exist.
    World world;
    ParticleSystem& particles;
};

TEST_F(ParticleSystemTest, AFullPoolTakesOnlyWhatFitsAndFreesPlacesAsParticlesDie)
{
    particles.SetCapacity(10);
    EXPECT_EQ(particles.Emit(Still(8, 1.0f)), 8);
    // Only 2 of the 10 places are left, so the burst is cut short rather than refused or allowed
    // to replace older particles.
    EXPECT_EQ(particles.Emit(Still(8, 5.0f)), 2);
    EXPECT_EQ(particles.LiveCount(), 10);
    EXPECT_EQ(particles.Emit(Still(1)), 0);
    // Each lives 75 % to 100 % of its lifetime: all the first burst is gone after 1 s.
    particles.Simulate(0.74f);
    EXPECT_EQ(particles.LiveCount(), 10);
    // The total is now 1.01 s, past the longest life in the first burst. The two from the second
    // burst live at least 3.75 s, so they remain and 8 places are free.
    particles.Simulate(0.27f);
    EXPECT_EQ(particles.LiveCount(), 2);
    EXPECT_EQ(particles.Emit(Still(20)), 8);
    EXPECT_EQ(particles.Capacity(), 10);
    EXPECT_EQ(particles.Emit(Still(-3)), 0);
}

// A spinning burst turns each particle at its own steady speed, up to the burst's spin either
// way; a burst without spin is drawn upright.
TEST_F(ParticleSystemTest, SpinningParticlesTurnSteadilyAndOthersStayUpright)
{
    // Lives of at least 75 s keep all particles through both steps, so an index means the same
    // particle in all three snapshots: 0 to 19 spin, 20 to 24 do not.
    ParticleBurst spinning = Still(20, 100.0f);
    spinning.spin = 6.0f;
    particles.Emit(spinning);
    particles.Emit(Still(5, 100.0f));
    std::vector<ParticleQuad> before;
    particles.AppendQuads(before);
    particles.Simulate(0.1f);
    std::vector<ParticleQuad> after;
    particles.AppendQuads(after);
    particles.Simulate(0.1f);
    std::vector<ParticleQuad> later;
    particles.AppendQuads(later);
    ASSERT_EQ(later.size(), 25u);
    bool anyTurned = false;
    for (std::size_t i = 0; i < 20; ++i) {
        const float step = after[i].spin - before[i].spin;
        // The fastest turn is 6 * 0.1 = 0.6 in one step, in either direction.
        EXPECT_LE(std::abs(step), 0.6f + 1e-5f);
        EXPECT_NEAR(later[i].spin - after[i].spin, step, 1e-5f);
        anyTurned = anyTurned || std::abs(step) > 0.05f;
    }
    EXPECT_TRUE(anyTurned);
    for (std::size_t i = 20; i < 25; ++i)
        EXPECT_EQ(later[i].spin, 0.0f);
}

TEST_F(ParticleSystemTest, ParticlesFallWithGravitySlowWithDragAndShrinkAway)
{
    particles.SetGravity({0, -10, 0});
    ParticleBurst burst = Still(1, 100.0f);
    burst.velocity = {1, 0, 0};
    burst.size = 0.2f;
    particles.Emit(burst);
    particles.Simulate(0.1f);
    std::vector<ParticleQuad> quads;
    particles.AppendQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].position.x, 0.1f, 1e-5f);
    // Speed is updated before position: after one step it is -10 * 0.1 = -1, which moves the
    // particle by -1 * 0.1 = -0.1. Moving first would give 0.
    EXPECT_NEAR(quads[0].position.y, -0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(quads[0].size, 0.2f);
    EXPECT_FLOAT_EQ(quads[0].squash, 1.0f);  // no turning over asked for

    particles.Clear();
    particles.SetGravity({});
    particles.SetDrag(5.0f);
    particles.Emit(burst);
    // The drag factor is 1 - 5 * 0.1 = 0.5, so the particle moves 0.5 * 0.1 = 0.05.
    particles.Simulate(0.1f);  // half the speed is lost in this step
    quads.clear();
    particles.AppendQuads(quads);
    EXPECT_NEAR(quads[0].position.x, 0.05f, 1e-5f);

    // Full size for the first two thirds of its life, then down towards nothing.
    particles.Clear();
    particles.Emit(Still(1, 1.0f));
    float last = 1.0f;
    // The live count is tested before each read, so quads[0] exists; the last size kept is the one
    // from the final step before death.
    while (particles.LiveCount() > 0) {
        quads.clear();
        particles.AppendQuads(quads);
        EXPECT_LE(quads[0].size, last + 1e-6f);
        last = quads[0].size;
        particles.Simulate(0.01f);
    }
    EXPECT_LT(last, 0.08f * 0.1f);
}

TEST_F(ParticleSystemTest, BurstsAreRepeatableAndLeaveTheGameRandomAlone)
{
    ParticleBurst burst;
    burst.count = 20;
    burst.spread = 3.0f;
    burst.colorJitter = 0.1f;
    burst.flip = 10.0f;
    // Draws from a temporary built from the world's generator, so looking at the next value does
    // not use it up. Getting the same value after Emit shows that the burst drew from its own
    // generator.
    const float before = Random(world.GetRandom()).Value();
    particles.Seed(42);
    particles.Emit(burst);
    EXPECT_EQ(Random(world.GetRandom()).Value(), before);
    ParticleSystem& other = GameObject::Create("Other").AddComponent<ParticleSystem>();
    other.Seed(42);
    other.Emit(burst);
    particles.Simulate(0.3f);
    other.Simulate(0.3f);
    std::vector<ParticleQuad> a;
    std::vector<ParticleQuad> b;
    particles.AppendQuads(a);
    other.AppendQuads(b);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_EQ(a[i].color.g, b[i].color.g);
        // The spread adds at most 3 * 0.3 = 0.9, and one step of falling 9.81 * 0.3 * 0.3 = 0.88,
        // so no particle gets further than about 1.78.
        EXPECT_LE((a[i].position - burst.position).Magnitude(), 3.0f * 0.3f + 9.81f * 0.09f);
        EXPECT_GE(a[i].squash, 0.15f);
        EXPECT_LE(a[i].squash, 1.0f);
    }
}

TEST_F(ParticleSystemTest, TheFrameCarriesTheParticlesOfEnabledSystemsOnly)
{
    particles.Emit(Still(5, 10.0f));
    ParticleSystem& hidden = GameObject::Create("Hidden").AddComponent<ParticleSystem>();
    hidden.Emit(Still(7, 10.0f));
    // Switched off after emitting, so its 7 particles exist but must stay out of the frame. Later
    // the roles swap, with the other system hidden through its inactive game object instead of its
    // own flag.
    hidden.SetEnabled(false);
    world.Tick();
    EXPECT_EQ(RenderSystem::Of(world).LastFrame().particles.size(), 5u);
    particles.GetGameObject().SetActive(false);
    hidden.SetEnabled(true);
    world.Tick();
    EXPECT_EQ(RenderSystem::Of(world).LastFrame().particles.size(), 7u);
}

} // namespace
} // namespace engine
