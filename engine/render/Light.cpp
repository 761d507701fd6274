/*
 * Registers a light with the current world's render system while it is enabled; a copy takes the
 * settings but not the registration.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Light::Light(const Light& other)
    : Cloneable<Light>(other), m_type(other.m_type), m_color(other.m_color), m_intensity(other.m_intensity)
{
}

Light::~Light()
{
    // Unregisters a light destroyed while enabled, so the system keeps no dangling reference.
    OnDisable();
}

Vector3 Light::Direction() const
{
    return GetTransform().Forward();
}

void Light::OnEnable()
{
    m_system = &RenderSystem::Of(World::Current());
    m_system->Add(*this);
}

void Light::OnDisable()
{
    if (m_system)
        m_system->Remove(*this);
    m_system = nullptr;
}

} // namespace engine
