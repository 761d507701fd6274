#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Particles shrink to nothing over this last share of their life.
constexpr float kShrinkShare = 1.0f / 3.0f;

} // namespace

ParticleSystem::ParticleSystem()
{
    m_live.reserve(static_cast<std::size_t>(m_capacity));
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem>(other),
      m_capacity(other.m_capacity),
      m_gravity(other.m_gravity),
      m_drag(other.m_drag),
      m_random(other.m_random)
{
    m_live.reserve(static_cast<std::size_t>(m_capacity));
}

ParticleSystem::~ParticleSystem()
{
    OnDisable();
}

void ParticleSystem::SetCapacity(int capacity)
{
    m_capacity = std::max(capacity, 1);
    m_live.clear();
    m_live.shrink_to_fit();
    m_live.reserve(static_cast<std::size_t>(m_capacity));
}

int ParticleSystem::Emit(const ParticleBurst& burst)
{
    const int room = m_capacity - LiveCount();
    const int count = std::clamp(burst.count, 0, room);
    for (int i = 0; i < count; ++i) {
        Particle p{};
        p.position = burst.position;
        // A random direction of random length up to the spread (uniform in the cube, pulled in
        // to the ball so no direction is favoured).
        Vector3 random{Jitter(1.0f), Jitter(1.0f), Jitter(1.0f)};
        if (random.Magnitude() > 1.0f)
            random = random.Normalized();
        p.velocity = burst.velocity + random * burst.spread;
        const auto channel = [&](float c) { return std::clamp(c + Jitter(burst.colorJitter), 0.0f, 1.0f); };
        p.color = {channel(burst.color.r), channel(burst.color.g), channel(burst.color.b), 1.0f};
        p.size = std::max(burst.size * (1.0f + Jitter(burst.sizeJitter)), 0.0f);
        p.lifetime = std::max(burst.lifetime * m_random.Range(0.75f, 1.0f), 1e-3f);
        p.flip = Jitter(3.14159265f);
        p.flipSpeed = Jitter(burst.flip);
        // Drawn only for spinning bursts, so those that do not spin keep their random sequence.
        if (burst.spin != 0.0f) {
            p.spin = Jitter(3.14159265f);
            p.spinSpeed = Jitter(burst.spin);
        }
        m_live.push_back(p);
    }
    return count;
}

void ParticleSystem::Simulate(float seconds)
{
    if (seconds <= 0.0f)
        return;
    const float keep = std::max(1.0f - m_drag * seconds, 0.0f);
    for (std::size_t i = 0; i < m_live.size();) {
        Particle& p = m_live[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // Order does not matter: the last one takes the free place.
            p = m_live.back();
            m_live.pop_back();
            continue;
        }
        p.velocity = (p.velocity + m_gravity * seconds) * keep;
        p.position = p.position + p.velocity * seconds;
        p.flip += p.flipSpeed * seconds;
        p.spin += p.spinSpeed * seconds;
        ++i;
    }
}

void ParticleSystem::AppendQuads(std::vector<ParticleQuad>& out) const
{
    for (const Particle& p : m_live) {
        const float left = (p.lifetime - p.age) / p.lifetime;
        const float scale = std::min(left / kShrinkShare, 1.0f);
        // A flake that does not turn over is seen flat.
        const float squash = p.flipSpeed == 0.0f ? 1.0f : std::max(std::abs(std::cos(p.flip)), 0.15f);
        out.push_back({p.position, p.size * scale, p.color, squash, p.spin});
    }
}

void ParticleSystem::Update()
{
    Simulate(World::Current().GetTime().DeltaTime());
}

void ParticleSystem::OnEnable()
{
    m_system = &RenderSystem::Of(World::Current());
    m_system->Add(*this);
}

void ParticleSystem::OnDisable()
{
    if (m_system)
        m_system->Remove(*this);
    m_system = nullptr;
}

} // namespace engine
