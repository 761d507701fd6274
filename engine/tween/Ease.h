#pragma once

namespace engine {

// The shape of a tween's progress over its duration. `Out` curves start fast and settle; `In`
// curves start slow; `InOut` do both. Back overshoots, Elastic rings around the end value.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The ease every new tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for a linear progress `t` in [0, 1]: 0 at 0 and exactly 1 at 1 for every
// ease (Back and Elastic leave [0, 1] in between). `t` outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

} // namespace engine
