/*
 * Turns a tween's linear progress into its eased progress. Evaluate clamps the input, settles both
 * ends itself and otherwise picks a curve. The `In` shapes are written as formulas, and OutOf and
 * InOutOf derive the others by mirroring, so a change to an `In` formula also changes its `Out`
 * form. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;           // a 10 % overshoot
// InOutOf halves the curve, so this larger value dips about 20 % and still shows 10 % afterwards.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2.0f * kHalfTurn / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kHalfTurn / 4.5f;

float OutOf(float (*in)(float), float t) { return 1.0f - in(1.0f - t); }

float InOutOf(float (*in)(float), float t)
{
    // Both halves meet at 0.5 because in(1) is 1; InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InSine(float t) { return 1.0f - std::cos(t * kHalfTurn * 0.5f); }
float InBack(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float InBackInOut(float t) { return t * t * ((kBackInOut + 1.0f) * t - kBackInOut); }

float InElastic(float t)
{
    // The formula gives about -0.0005 at 0, not 0, so the ends are returned directly.
    if (t <= 0.0f || t >= 1.0f)
        return t;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
}

float InElasticInOut(float t)
{
    if (t <= 0.0f || t >= 1.0f)
        return t;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 11.125f) * kElasticInOutPeriod);
}

} // namespace

float Evaluate(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever the curve's rounding, so a finished tween lands on its value.
    if (t == 0.0f || t == 1.0f)
        return t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return OutOf(InQuad, t);
    case Ease::InOutQuad: return InOutOf(InQuad, t);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return OutOf(InCubic, t);
    case Ease::InOutCubic: return InOutOf(InCubic, t);
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return OutOf(InSine, t);
    case Ease::InOutSine: return InOutOf(InSine, t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return OutOf(InBack, t);
    case Ease::InOutBack: return InOutOf(InBackInOut, t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutOf(InElastic, t);
    case Ease::InOutElastic: return InOutOf(InElasticInOut, t);
    }
    // Reached only by a value that names no enumerator, which then eases linearly.
    return t;
}

} // namespace engine
