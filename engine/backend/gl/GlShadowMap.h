#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

// A depth texture seen from a directional light, covering a sphere around the near part of a
// camera's view. The fit moves in whole texels so shadow edges stand still while the camera moves.
class GlShadowMap {
public:
    explicit GlShadowMap(int size);
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;
    ~GlShadowMap();

    // The light's view-projection for the part of the camera's view from its near plane to
    // `distance` ahead; casters up to `casterReach` metres towards the light are kept.
    static Matrix4x4 Fit(const Matrix4x4& cameraViewProjection, const Matrix4x4& projection, Vector3 lightDirection,
                         float distance, float casterReach, int size);

    // Binds the map's framebuffer and clears it for the depth pass.
    void BeginPass() const;
    unsigned Texture() const { return m_texture; }
    int Size() const { return m_size; }

private:
    int m_size;
    unsigned m_texture = 0;
    unsigned m_framebuffer = 0;
};

} // namespace engine
