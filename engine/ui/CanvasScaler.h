#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Scales a canvas so that a layout made for a reference resolution fits the screen.
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScreenMatchMode {
        // Blends (in log space) between matching the width (0) and matching the height (1).
        MatchWidthOrHeight,
        // The smaller of the two ratios: the whole reference rectangle is on screen, and the
        // canvas grows along the other axis (wider in landscape, taller on a tall phone).
        Expand,
    };

    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 r) { m_referenceResolution = r; }
    ScreenMatchMode MatchMode() const { return m_mode; }
    void SetMatchMode(ScreenMatchMode mode) { m_mode = mode; }
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m) { m_match = m < 0 ? 0 : (m > 1 ? 1 : m); }

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFactorFor(Vector2 screen) const;

private:
    Vector2 m_referenceResolution{1080, 1920};
    ScreenMatchMode m_mode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.5f;
};

} // namespace engine
