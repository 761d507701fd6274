#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Draws the graphic of its object four more times behind it, moved by the effect distance in
// each diagonal, in the effect colour: an outline around text or an image.
class Outline : public Cloneable<Outline> {
public:
    Color EffectColor() const { return m_effectColor; }
    void SetEffectColor(Color c) { m_effectColor = c; }
    // In canvas units; (1, -1) by default.
    Vector2 EffectDistance() const { return m_effectDistance; }
    void SetEffectDistance(Vector2 d) { m_effectDistance = d; }

private:
    Color m_effectColor{0, 0, 0, 0.5f};
    Vector2 m_effectDistance{1, -1};
};

} // namespace engine
