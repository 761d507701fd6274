/*
 * Derives a camera's view and projection from its transform and lens settings, and keeps it
 * registered with a render system while enabled. Main picks from the cameras registered there, and
 * Aspect falls back to that system's screen aspect, which in turn shapes the effective field of
 * view and the projection.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// m_system is left null, so a copy is unregistered until its own OnEnable runs.
Camera::Camera(const Camera& other)
    : Cloneable<Camera>(other),
      m_fieldOfView(other.m_fieldOfView),
      m_maxHorizontalFieldOfView(other.m_maxHorizontalFieldOfView),
      m_near(other.m_near),
      m_far(other.m_far),
      m_aspect(other.m_aspect),
      m_clear(other.m_clear),
      m_clearColor(other.m_clearColor),
      m_depth(other.m_depth),
      m_cullingMask(other.m_cullingMask)
{
}

Camera* Camera::Main()
{
    RenderSystem* system = RenderSystem::Find();
    if (!system)
        return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : system->Cameras()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        if (camera->GetGameObject().CompareTag("MainCamera"))
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

void Camera::SetFieldOfView(float degrees)
{
    m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetMaxHorizontalFieldOfView(float degrees)
{
    m_maxHorizontalFieldOfView = degrees > 0.0f ? std::clamp(degrees, 1.0f, 179.0f) : 0.0f;
}

float Camera::EffectiveFieldOfView() const
{
    if (m_maxHorizontalFieldOfView <= 0.0f)
        return m_fieldOfView;
    constexpr float kHalfDegreesToRadians = 3.14159265358979f / 360.0f;
    // With a limit of 90 degrees and an aspect of 2, tan(45°) / 2 is 0.5, which gives a vertical
    // angle of about 53.1 degrees; a 60 degree setting is narrowed to that.
    const float halfWidest = std::tan(m_maxHorizontalFieldOfView * kHalfDegreesToRadians) / Aspect();
    const float vertical = 2.0f * std::atan(halfWidest) / (2.0f * kHalfDegreesToRadians);
    return std::min(m_fieldOfView, vertical);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane)
{
    m_near = std::max(nearPlane, 1e-4f);
    m_far = farPlane > m_near ? farPlane : m_near * 1.001f + 1e-3f;
}

float Camera::Aspect() const
{
    if (m_aspect > 0.0f)
        return m_aspect;
    const RenderSystem* system = RenderSystem::Find();
    return system ? system->ScreenAspect() : RenderSystem::kDefaultAspect;
}

bool Camera::SeesLayer(int layer) const
{
    // The range is tested before the shift, because shifting by 32 or more is undefined.
    return layer >= 0 && layer < 32 && (m_cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

Matrix4x4 Camera::ViewMatrix() const
{
    const Transform& t = GetTransform();
    return Matrix4x4::Rotate(t.Rotation().Inverse()) * Matrix4x4::Translate(-t.Position());
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    return Matrix4x4::Perspective(EffectiveFieldOfView(), Aspect(), m_near, m_far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 view = ViewMatrix().MultiplyPoint3x4(world);
    const Vector3 ndc = ProjectionMatrix().MultiplyPoint(view);
    // Depth comes from view space, as the projected z is not a distance.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, view.z};
}

Camera::~Camera()
{
    // Harmless after an earlier OnDisable, which has already cleared m_system.
    OnDisable();
}

void Camera::OnEnable()
{
    m_system = &RenderSystem::Of(World::Current());
    m_system->Add(*this);
}

void Camera::OnDisable()
{
    if (m_system)
        m_system->Remove(*this);
    m_system = nullptr;
}

} // namespace engine
