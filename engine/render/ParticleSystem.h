#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class RenderSystem;

// What one Emit call throws out: `count` particles from `position`, each with the mean
// `velocity` plus a random part up to `spread` long, a size around `size`, and a colour near
// `color`.
struct ParticleBurst {
    Vector3 position;
    int count = 8;
    Color color = Color::White();
    float colorJitter = 0.0f;  // each channel varies by up to this much either way
    Vector3 velocity;
    float spread = 2.0f;       // metres a second
    float size = 0.08f;        // metres across
    float sizeJitter = 0.3f;   // share of `size` either way
    float lifetime = 0.8f;     // seconds; each particle lives 75 % to 100 % of it
    float flip = 0.0f;         // top speed of turning over (a flat flake seen edge-on and back)
    float spin = 0.0f;         // top speed of turning in the screen plane, radians a second
};

// Small square particles (crumbs, confetti) simulated on the CPU and drawn as quads facing the
// screen, turning over and spinning in its plane, all in one call. The particles live in a pool of fixed capacity, allocated once:
// a burst into a full pool emits only what fits and never pushes out particles in flight.
// Particles fall with `gravity`, slow with `drag` and shrink away over the last third of their
// life (they are drawn opaque, so fading would cost blending). Runs in game time.
class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    static constexpr int kDefaultCapacity = 512;

    ParticleSystem();
    // A copy has the same settings and an empty pool.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    int Capacity() const { return m_capacity; }
    // Empties the pool and sizes it for `capacity` particles (at least 1).
    void SetCapacity(int capacity);
    int LiveCount() const { return static_cast<int>(m_live.size()); }

    Vector3 Gravity() const { return m_gravity; }
    void SetGravity(Vector3 gravity) { m_gravity = gravity; }
    // Share of the speed lost per second (0 = none).
    float Drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = drag < 0.0f ? 0.0f : drag; }
    // Seeds the particles' own random source, so effects never disturb the game's.
    void Seed(std::uint64_t seed) { m_random.Seed(seed); }

    // Emits a burst; returns how many particles it added.
    int Emit(const ParticleBurst& burst);
    // Advances every particle by `seconds`; the frame's Update calls it with the frame time.
    void Simulate(float seconds);
    void Clear() { m_live.clear(); }
    // Appends the live particles as they are drawn.
    void AppendQuads(std::vector<ParticleQuad>& out) const;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
        float flip;
        float flipSpeed;
        float spin;
        float spinSpeed;
    };

    float Jitter(float amount) { return m_random.Range(-amount, amount); }

    int m_capacity = kDefaultCapacity;
    std::vector<Particle> m_live;  // reserved to the capacity: never reallocates while emitting
    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    float m_drag = 0.0f;
    Random m_random{0x5eed};
    RenderSystem* m_system = nullptr;  // set while registered
};

} // namespace engine
