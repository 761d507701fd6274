#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenState.h"

namespace engine {

class World;

// Runs the tweens of one World. It is a service of the World, installed on first use, and is
// advanced once per frame in FrameStage::Tweens: game-time tweens by the frame's scaled time,
// unscaled ones by real time, so they also move while the time scale is 0. Tweens advance in the
// order they were made, so of two tweens on one value the newer one has the last word each frame
// (an opening window's fade wins over the fade of the close it cut short).
class TweenEngine {
public:
    TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The engine of the current World, installed there if it has none yet.
    static TweenEngine& Current();
    // Provides a TweenEngine to `world` and advances it in the world's Tweens stage; returns
    // the one already there if the world has one.
    static TweenEngine& Install(World& world);

    // Takes a new tween. Tweens added before the Tweens stage of a frame first move in that
    // stage; those added during it (by a completion callback) first move in the next frame.
    std::shared_ptr<TweenState> Add(TweenState state);

    // Moves every tween on by the frame's times, runs completion callbacks, drops finished ones.
    void Advance(float deltaTime, float unscaledDeltaTime);

    // Stops every running tween whose target is `target`, without completing it (no callback).
    // Returns how many were stopped.
    int KillTweensOf(const void* target);
    // Stops every tween, without completing any.
    void KillAll();

    // The number of tweens that have not finished.
    std::size_t ActiveCount() const;

private:
    // Returns false when the tween is done (completed, or its target is gone).
    bool Step(TweenState& tween, float deltaTime, float unscaledDeltaTime);
    void MergeIncoming();

    std::vector<std::shared_ptr<TweenState>> m_tweens;
    std::vector<std::shared_ptr<TweenState>> m_incoming;  // added while Advance runs
    bool m_advancing = false;
};

} // namespace engine
