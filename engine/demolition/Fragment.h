#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Fracture;

// Marks a piece made by a Fracture: which fracture made it, its volume and its mass. Blasts push
// the objects that carry one.
class Fragment : public Cloneable<Fragment> {
public:
    Fragment() = default;
    Fragment(Fracture* source, double volume, float mass);

    // The fracture that made this fragment; empty once that is destroyed.
    Fracture* Source() const;
    // In the source mesh's units (before the object's scale).
    double Volume() const { return m_volume; }
    float Mass() const { return m_mass; }

private:
    Ref<Fracture> m_source;
    double m_volume = 0.0;
    float m_mass = 0.0f;
};

} // namespace engine
