#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Scales a canvas so that a layout made for a reference resolution fits the screen: the scale
// blends (in log space) between matching the width (0) and matching the height (1).
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 r) { m_referenceResolution = r; }
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m) { m_match = m < 0 ? 0 : (m > 1 ? 1 : m); }

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFactorFor(Vector2 screen) const;

private:
    Vector2 m_referenceResolution{1080, 1920};
    float m_match = 0.5f;
};

} // namespace engine
