#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface looks: a base colour, an optional texture, a simple specular highlight and a rim
// light.
// Materials are shared (std::shared_ptr) between renderers; renderers drawing the same mesh with
// the same material object can be drawn in one instanced call, so share rather than copy.
class Material {
public:
    explicit Material(Color color = Color::White(), std::string name = {});
    // A copy is a new material (its own id) that starts with the same settings.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // A number unique to this material within the process (for sorting and batching).
    std::uint64_t Id() const { return m_id; }
    const std::string& Name() const { return m_name; }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    // The texture by resource path (loaded by the renderer), e.g. "Atlas/soap.png"; empty for none.
    const std::string& TexturePath() const { return m_texturePath; }
    void SetTexturePath(std::string path) { m_texturePath = std::move(path); }
    // A texture already in memory; takes precedence over the path.
    const std::shared_ptr<const Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<const Texture> texture) { m_texture = std::move(texture); }
    bool HasTexture() const { return m_texture || !m_texturePath.empty(); }

    // Strength of the specular highlight (0 = matt) and its sharpness (Phong exponent).
    float Specular() const { return m_specular; }
    void SetSpecular(float strength) { m_specular = strength < 0.0f ? 0.0f : strength; }
    float Shininess() const { return m_shininess; }
    void SetShininess(float exponent) { m_shininess = exponent < 1.0f ? 1.0f : exponent; }
    // Strength of a soft light along the silhouette, in the sky's colour (0 = none): it lifts the
    // edges of rounded, waxy things such as soap off the background.
    float Rim() const { return m_rim; }
    void SetRim(float strength) { m_rim = strength < 0.0f ? 0.0f : strength; }

private:
    std::uint64_t m_id;
    std::string m_name;
    Color m_color;
    std::string m_texturePath;
    std::shared_ptr<const Texture> m_texture;
    float m_specular = 0.2f;
    float m_shininess = 32.0f;
    float m_rim = 0.0f;
};

} // namespace engine
