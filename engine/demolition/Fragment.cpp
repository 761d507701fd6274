/*
 * Records a fragment's source, volume and mass, resolving the source through a Ref on request.
 */
#include "engine/demolition/Fragment.h"

#include "engine/demolition/Fracture.h"

namespace engine {

Fragment::Fragment(Fracture* source, double volume, float mass) : m_source(source), m_volume(volume), m_mass(mass) {}

Fracture* Fragment::Source() const
{
    return m_source.Get();
}

} // namespace engine
