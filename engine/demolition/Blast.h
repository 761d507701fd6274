#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// Blows fragments apart: every fragment within the radius of the blast's centre is pushed
// straight away from it, through the FragmentPhysics service.
class Blast : public Cloneable<Blast> {
public:
    // Metres around the centre that the blast reaches.
    float Radius() const { return m_radius; }
    void SetRadius(float metres) { m_radius = metres > 0.0f ? metres : 0.0f; }
    // The speed in m/s given to a fragment at the centre, falling off linearly to 0 at the radius
    // whatever the fragment's mass.
    float Strength() const { return m_strength; }
    void SetStrength(float metresPerSecond) { m_strength = metresPerSecond; }
    // The centre in the object's local space.
    Vector3 Offset() const { return m_offset; }
    void SetOffset(Vector3 local) { m_offset = local; }
    Vector3 Centre() const;

    // Pushes the fragments in reach and returns how many. A delay above 0 pushes that many
    // seconds of game time later (and returns 0 now).
    int Explode(float delay = 0.0f);

private:
    float m_radius = 3.0f;
    float m_strength = 8.0f;
    Vector3 m_offset;
};

} // namespace engine
