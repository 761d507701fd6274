#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

// A depth texture seen from a directional light, covering a sphere around the near part of a
// camera's view. The fit moves in whole texels so shadow edges stand still while the camera moves.
// The texture holds only the region of that square where the camera sees something that takes
// shadows (a fifth of it along a road): a software renderer clears and fills every texel.
class GlShadowMap {
public:
    // Texels [x, x + width) by [y, y + height) of the fitted square: what the texture holds.
    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool IsEmpty() const { return width <= 0 || height <= 0; }
        auto operator<=>(const Region&) const = default;
    };

    explicit GlShadowMap(int size);
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;
    ~GlShadowMap();

    // The light's view-projection for the part of the camera's view from its near plane to
    // `distance` ahead; casters up to `casterReach` metres towards the light are kept.
    static Matrix4x4 Fit(const Matrix4x4& cameraViewProjection, const Matrix4x4& projection, Vector3 lightDirection,
                         float distance, float casterReach, int size);

    // The region that holds `receivers` (bounds in the fitted light's clip space), with a margin
    // for the lookups' filter and offset; empty when none lies in the square.
    static Region Cover(const Bounds& receivers, int size);
    // Sizes the texture to hold `region`, binds its framebuffer and clears it for the depth pass.
    void BeginPass(const Region& region);
    // The light's view-projection that draws `region` of `fitted` into the texture, as sized by
    // the last BeginPass.
    Matrix4x4 RegionProjection(const Matrix4x4& fitted, const Region& region) const;
    // Where a lookup in the fitted square's texture coordinates falls in the texture:
    // texture = square * scale - offset.
    struct Window {
        float scaleX, scaleY, offsetX, offsetY;
    };
    Window WindowFor(const Region& region) const;
    int TextureWidth() const { return m_width; }
    int TextureHeight() const { return m_height; }
    unsigned Texture() const { return m_texture; }
    int Size() const { return m_size; }

private:
    int m_size;      // texels across the fitted square
    int m_width = 0;  // of the texture: no more than a region needs
    int m_height = 0;
    unsigned m_texture = 0;
    unsigned m_framebuffer = 0;
};

} // namespace engine
