#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/core/Color.h"

namespace engine {

class RenderSystem;

// Directional: parallel light shining along the object's forward axis (a sun).
// Ambient: light from every side, added to the scene's ambient term.
enum class LightType { Directional, Ambient };

// A light source. Enabled lights on active objects light every frame.
class Light : public Cloneable<Light> {
public:
    Light() = default;
    Light(const Light& other);
    ~Light() override;

    LightType Type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity < 0.0f ? 0.0f : intensity; }
    // The world direction the light travels in (directional lights).
    Vector3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType m_type = LightType::Directional;
    Color m_color = Color::White();
    float m_intensity = 1.0f;
    RenderSystem* m_system = nullptr;  // set while registered
};

} // namespace engine
