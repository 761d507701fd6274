#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Color.h"
#include "engine/render/Frustum.h"

namespace engine {

class RenderSystem;

// What a camera clears its view to before drawing.
enum class CameraClear { Sky, SolidColor, DepthOnly };

// A perspective camera at its game object's world placement, looking along its forward axis.
// Enabled cameras on active objects take part in rendering and in visibility.
class Camera : public Cloneable<Camera> {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
    static Camera* Main();

    // Vertical field of view in degrees (clamped to 1..179).
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    // The widest horizontal field of view in degrees, 0 for no limit: a wider screen narrows the
    // vertical field of view instead, so a landscape window shows the scene larger rather than
    // more of what lies to its sides.
    float MaxHorizontalFieldOfView() const { return m_maxHorizontalFieldOfView; }
    void SetMaxHorizontalFieldOfView(float degrees);
    // The vertical field of view drawn at the current aspect: FieldOfView(), narrowed as far as
    // the horizontal limit asks.
    float EffectiveFieldOfView() const;
    float NearClipPlane() const { return m_near; }
    float FarClipPlane() const { return m_far; }
    // Sets both planes; a far plane not beyond the near one is moved just past it.
    void SetClipPlanes(float nearPlane, float farPlane);
    // Width over height. 0 (the default) follows the screen's aspect set on the render system.
    float Aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect > 0.0f ? aspect : 0.0f; }

    CameraClear ClearMode() const { return m_clear; }
    void SetClearMode(CameraClear mode) { m_clear = mode; }
    Color ClearColor() const { return m_clearColor; }
    void SetClearColor(Color color) { m_clearColor = color; }
    // Cameras draw in increasing depth order.
    int Depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }
    // Layers this camera sees: bit n for layer n.
    std::uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }
    bool SeesLayer(int layer) const;

    // World to camera space (left-handed, +Z forward, scale ignored).
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
    Frustum GetFrustum() const { return Frustum::FromViewProjection(ViewProjectionMatrix()); }
    // A world point to viewport coordinates: x and y from 0 to 1 (bottom-left origin), z the
    // distance in front of the camera.
    Vector3 WorldToViewportPoint(Vector3 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_fieldOfView = 60.0f;
    float m_maxHorizontalFieldOfView = 0.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_aspect = 0.0f;
    CameraClear m_clear = CameraClear::Sky;
    Color m_clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    int m_depth = 0;
    std::uint32_t m_cullingMask = 0xFFFFFFFFu;
    RenderSystem* m_system = nullptr;  // set while registered
};

} // namespace engine
