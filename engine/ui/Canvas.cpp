/*
 * Relates screen pixels to canvas units through one scale factor. It is worked out from the
 * current screen size on each call, so a resize needs no update here; the canvas size and both
 * conversions build on it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

Vector2 ScreenSize()
{
    if (World::Exists())
        if (const Screen* screen = World::Current().Services().Get<Screen>())
            return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
    return {static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)};
}

} // namespace

float CanvasScaler::ScaleFactorFor(Vector2 screen) const
{
    // Keeps zero out of the divisions and logarithms below, and out of the factor that callers
    // divide by.
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float byWidth = screen.x / m_referenceResolution.x;
    const float byHeight = screen.y / m_referenceResolution.y;
    if (m_mode == ScreenMatchMode::Expand)
        return std::min(byWidth, byHeight);
    // Blending exponents treats doubling and halving alike: factors 2 and 0.5 with a match of 0.5
    // give 1, not 1.25.
    const float logWidth = std::log2(byWidth);
    const float logHeight = std::log2(byHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

float Canvas::ScaleFactor() const
{
    if (const CanvasScaler* scaler = GetGameObject().GetComponent<CanvasScaler>())
        return scaler->ScaleFactorFor(ScreenSize());
    return 1.0f;
}

Vector2 Canvas::Size() const
{
    return ScreenSize() / ScaleFactor();
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const
{
    const float scale = ScaleFactor();
    // Flipped in pixels before scaling: on a screen 1080 pixels high at scale 2, y = 100 becomes
    // 490.
    return {screen.x / scale, (ScreenSize().y - screen.y) / scale};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const
{
    const float scale = ScaleFactor();
    return {canvas.x * scale, ScreenSize().y - canvas.y * scale};
}

} // namespace engine
