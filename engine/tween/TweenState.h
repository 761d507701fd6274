#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// The engine-side record of one tween. Game code holds a Tween handle instead.
struct TweenState {
    // Writes the value for an eased progress (0 = start value, 1 = end value).
    using Apply = std::function<void(float)>;
    // Reads the start value and returns the writer: when the tween is made, and again at the
    // end of its delay if it has one.
    using Begin = std::function<Apply()>;

    const void* target = nullptr;                   // what KillTweensOf matches; may be null
    std::shared_ptr<const Liveness> targetLiveness;  // the tween ends silently once it is dead
    bool fixedTarget = false;  // a transform tween: SetTarget may not swap the object it writes
    Begin begin;
    Apply apply;  // empty while a delay is pending
    std::function<void()> onComplete;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    double elapsed = 0.0;  // seconds since creation, delay included
    bool finished = false;  // completed, killed or its target died
};

} // namespace engine
