#include "engine/backend/gl/GlShadowMap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/backend/gl/GlApi.h"

namespace engine {
namespace {

// The clip depth a perspective projection gives a point `distance` in front of the camera.
float ClipDepthAt(const Matrix4x4& projection, float distance)
{
    return (projection.At(2, 2) * distance + projection.At(2, 3)) / distance;
}

} // namespace

GlShadowMap::GlShadowMap(int size) : m_size(size)
{
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Linear filtering of a comparison gives each tap a 2 x 2 blend: softer edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The lit shader fades shadows out before the map's edge and looks nothing up past it, so
    // the edge texels may simply repeat: a border costs a software sampler a test per texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowMap::~GlShadowMap()
{
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_texture);
}

void GlShadowMap::BeginPass(const Region& region)
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Sized in steps and remade only when the region outgrows it or needs less than half of it,
    // so a region that breathes by a texel does not make a new texture.
    constexpr int kStep = 64;
    const auto stepped = [this](int need) { return std::min((need + kStep - 1) / kStep * kStep, m_size); };
    const int width = stepped(region.width);
    const int height = stepped(region.height);
    if (width > m_width || height > m_height || width * 2 <= m_width || height * 2 <= m_height) {
        m_width = width;
        m_height = height;
        glBindTexture(GL_TEXTURE_2D, m_texture);
        // Sixteen bits of depth over the map's few tens of metres is still finer than a
        // millimetre, and half the bytes to clear and fill each frame.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, m_width, m_height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
    }
    glViewport(0, 0, m_width, m_height);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

GlShadowMap::Region GlShadowMap::Cover(const Bounds& receivers, int size)
{
    if (receivers.IsEmpty() || receivers.max.x < -1.0f || receivers.min.x > 1.0f || receivers.max.y < -1.0f ||
        receivers.min.y > 1.0f)
        return {};
    // A lookup reaches past its receiver by the normal offset (1.5 texels), the filter's taps
    // (half a texel) and their bilinear neighbours (1); one more for rounding.
    constexpr int kMargin = 4;
    const auto texel = [size](float clip) { return (clip + 1.0f) * 0.5f * static_cast<float>(size); };
    const auto low = [&](float clip) { return std::max(static_cast<int>(std::floor(texel(clip))) - kMargin, 0); };
    const auto high = [&](float clip) { return std::min(static_cast<int>(std::ceil(texel(clip))) + kMargin, size); };
    const int x = low(receivers.min.x);
    const int y = low(receivers.min.y);
    return {x, y, high(receivers.max.x) - x, high(receivers.max.y) - y};
}

Matrix4x4 GlShadowMap::RegionProjection(const Matrix4x4& fitted, const Region& region) const
{
    // Clip space spans the square's `m_size` texels; the texture's spans its own width from the
    // region's corner.
    const Window w = WindowFor(region);
    Matrix4x4 m = Matrix4x4::Scale({w.scaleX, w.scaleY, 1});
    m.At(0, 3) = w.scaleX - 1.0f - 2.0f * w.offsetX;
    m.At(1, 3) = w.scaleY - 1.0f - 2.0f * w.offsetY;
    return m * fitted;
}

GlShadowMap::Window GlShadowMap::WindowFor(const Region& region) const
{
    const float size = static_cast<float>(m_size);
    const float width = static_cast<float>(std::max(m_width, 1));
    const float height = static_cast<float>(std::max(m_height, 1));
    return {size / width, size / height, static_cast<float>(region.x) / width, static_cast<float>(region.y) / height};
}

Matrix4x4 GlShadowMap::Fit(const Matrix4x4& cameraViewProjection, const Matrix4x4& projection, Vector3 lightDirection,
                           float distance, float casterReach, int size)
{
    // The corners of the camera's view between its near plane and `distance`.
    const Matrix4x4 toWorld = cameraViewProjection.Inverse();
    const float farDepth = std::min(ClipDepthAt(projection, distance), 1.0f);
    std::array<Vector3, 8> corners;
    std::size_t n = 0;
    for (const float z : {-1.0f, farDepth})
        for (const float y : {-1.0f, 1.0f})
            for (const float x : {-1.0f, 1.0f})
                corners[n++] = toWorld.MultiplyPoint({x, y, z});
    Vector3 center;
    for (const Vector3& c : corners)
        center = center + c * (1.0f / 8.0f);
    float radius = 0.0f;
    for (const Vector3& c : corners)
        radius = std::max(radius, (c - center).Magnitude());
    radius = std::max(radius, 0.01f);

    // Light space: +Z along the light, so depth grows away from it.
    const Vector3 forward = lightDirection.Normalized();
    const Vector3 up0 = std::abs(forward.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    const Vector3 right = Vector3::Cross(up0, forward).Normalized();
    const Vector3 up = Vector3::Cross(forward, right);
    const float texel = 2.0f * radius / static_cast<float>(size);
    const float cx = std::floor(Vector3::Dot(center, right) / texel) * texel;
    const float cy = std::floor(Vector3::Dot(center, up) / texel) * texel;
    const float cz = Vector3::Dot(center, forward);
    const float zNear = cz - radius - casterReach;
    const float zFar = cz + radius;

    Matrix4x4 m;
    const Vector3 rows[3] = {right * (1.0f / radius), up * (1.0f / radius), forward * (2.0f / (zFar - zNear))};
    const float offsets[3] = {-cx / radius, -cy / radius, -2.0f * zNear / (zFar - zNear) - 1.0f};
    for (int r = 0; r < 3; ++r) {
        m.At(r, 0) = rows[r].x;
        m.At(r, 1) = rows[r].y;
        m.At(r, 2) = rows[r].z;
        m.At(r, 3) = offsets[r];
    }
    return m;
}

} // namespace engine
