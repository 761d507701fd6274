#pragma once

#include <functional>
#include <memory>

#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace engine {

class Object;
class Transform;

// A handle to a running tween of the current World, with a small fluent set-up:
//   Tween::MoveY(row, 0.4f, 0.2f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   m_tweener = Tween::Scale(window, 1.0f, 0.3f).SetUnscaled();
// A tween reads its start value when it is made (a delayed one: when its delay is over) and lands
// exactly on its end value when its time is up; then its completion callback runs. Defaults: ease OutQuad, no
// delay, game time. A tween whose target is destroyed ends silently, without its callback.
// Handles are cheap to copy; one outliving its tween (or its World) does nothing.
class Tween {
public:
    Tween() = default;

    // World position to `to`, or one world axis of it (the other axes stay free for other code
    // to move, e.g. a row that drives forward while it is lowered).
    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween MoveX(Transform& transform, float to, float duration);
    static Tween MoveY(Transform& transform, float to, float duration);
    static Tween MoveZ(Transform& transform, float to, float duration);
    // The same in the parent's space.
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);
    static Tween LocalMoveX(Transform& transform, float to, float duration);
    static Tween LocalMoveY(Transform& transform, float to, float duration);
    static Tween LocalMoveZ(Transform& transform, float to, float duration);
    // World (or local) rotation to Euler angles in degrees, along the shortest way.
    static Tween Rotate(Transform& transform, Vector3 eulerDegrees, float duration);
    static Tween LocalRotate(Transform& transform, Vector3 eulerDegrees, float duration);
    // Local scale to `to`, or to a uniform scale.
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, float uniform, float duration);
    // Any float through a getter and a setter (an opacity, a fill amount). Give it a target
    // with SetTarget so that it ends with that object and KillTweensOf finds it.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);

    // Stops every tween of the transform (or of the target object), without completing them.
    // Returns how many were stopped.
    static int KillTweensOf(const Transform& transform);
    static int KillTweensOf(const Object& target);

    Tween SetEase(Ease ease);
    // Waits `seconds` (of the tween's own clock) before it begins; it then starts from the value
    // its target has at that moment.
    Tween SetDelay(float seconds);
    // Runs in unscaled time: it moves on while the time scale is 0 (menus over a paused game).
    Tween SetUnscaled(bool unscaled = true);
    // Runs once, on the main thread, when the tween reaches its end; never after Kill.
    Tween OnComplete(std::function<void()> callback);
    // Ties a To tween to `target`: it ends silently once the target is destroyed. A transform
    // tween keeps its transform as target and ignores this.
    Tween SetTarget(const Object& target);

    // Stops the tween where it is, without completing it. Harmless on a finished tween.
    void Kill();
    // True until the tween completes, is killed or loses its target.
    bool IsActive() const;

private:
    explicit Tween(std::weak_ptr<TweenState> state) : m_state(std::move(state)) {}
    static Tween Start(Transform& transform, float duration, TweenState::Begin begin);

    std::weak_ptr<TweenState> m_state;
};

} // namespace engine
