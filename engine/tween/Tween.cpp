/*
 * Builds tweens and steers them through handles. Each factory makes a `begin` closure that reads
 * the start value and returns the writer for eased progress, then hands it in a TweenState to the
 * current World's TweenEngine, which calls `begin` at once. The engine owns the state and the
 * handle only watches it, so the setters lock it first and do nothing once it is gone. What they
 * change shows at the engine's next step.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {

// Exact at both ends (a + (b - a) * t misses b by a rounding error), so a finished tween sits
// exactly on its end value.
float Lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }

// Tweens one axis of a vector property and leaves the others as other code sets them.
template <class Get, class Set>
TweenState::Begin AxisBegin(Transform& transform, int axis, float to, Get get, Set set)
{
    // A plain pointer does not keep the transform alive; the engine checks targetLiveness before
    // each step, so Start has to set it.
    Transform* t = &transform;
    return [t, axis, to, get, set] {
        const auto component = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
        Vector3 start = (t->*get)();
        const float from = component(start);
        return TweenState::Apply([t, component, from, to, get, set](float k) {
            // Read again on each step: writing back a vector saved at the start would undo what
            // other code did to the other two axes meanwhile.
            Vector3 v = (t->*get)();
            component(v) = Lerp(from, to, k);
            (t->*set)(v);
        });
    };
}

template <class Get, class Set>
TweenState::Begin VectorBegin(Transform& transform, Vector3 to, Get get, Set set)
{
    Transform* t = &transform;
    return [t, to, get, set] {
        const Vector3 from = (t->*get)();
        return TweenState::Apply([t, from, to, set](float k) { (t->*set)(Lerp(from, to, k)); });
    };
}

template <class Get, class Set>
TweenState::Begin RotationBegin(Transform& transform, Vector3 eulerDegrees, Get get, Set set)
{
    Transform* t = &transform;
    // An orientation holds no number of turns: from 0, an end of 360 degrees is already reached
    // and gives no spin.
    const Quaternion to = Quaternion::Euler(eulerDegrees);
    return [t, to, get, set] {
        // The writer tests for exactly 1, which the last step passes, and then sets `to` itself
        // instead of a rounded Slerp result.
        const Quaternion from = (t->*get)();
        // Slerp takes the shorter arc, so 170 to -170 degrees turns 20 degrees through 180.
        return TweenState::Apply([t, from, to, set](float k) {
            (t->*set)(k == 1.0f ? to : Quaternion::Slerp(from, to, k));  // Back and Elastic overshoot past 1
        });
    };
}

} // namespace

Tween Tween::Start(Transform& transform, float duration, TweenState::Begin begin)
{
    TweenState state;
    state.target = &transform;
    state.targetLiveness = transform.GetGameObject().LivenessToken();
    // The closures write to this transform, so the liveness token must stay the one of its own
    // game object; SetTarget could otherwise swap in an object that outlives it.
    state.fixedTarget = true;
    state.duration = duration;
    state.begin = std::move(begin);
    return Tween(TweenEngine::Current().Add(std::move(state)));
}

Tween Tween::Move(Transform& transform, Vector3 to, float duration)
{
    return Start(transform, duration, VectorBegin(transform, to, &Transform::Position, &Transform::SetPosition));
}

Tween Tween::MoveX(Transform& transform, float to, float duration)
{
    return Start(transform, duration, AxisBegin(transform, 0, to, &Transform::Position, &Transform::SetPosition));
}

Tween Tween::MoveY(Transform& transform, float to, float duration)
{
    return Start(transform, duration, AxisBegin(transform, 1, to, &Transform::Position, &Transform::SetPosition));
}

Tween Tween::MoveZ(Transform& transform, float to, float duration)
{
    return Start(transform, duration, AxisBegin(transform, 2, to, &Transform::Position, &Transform::SetPosition));
}

Tween Tween::LocalMove(Transform& transform, Vector3 to, float duration)
{
    return Start(transform, duration,
                 VectorBegin(transform, to, &Transform::LocalPosition, &Transform::SetLocalPosition));
}

Tween Tween::LocalMoveX(Transform& transform, float to, float duration)
{
    return Start(transform, duration,
                 AxisBegin(transform, 0, to, &Transform::LocalPosition, &Transform::SetLocalPosition));
}

Tween Tween::LocalMoveY(Transform& transform, float to, float duration)
{
    return Start(transform, duration,
                 AxisBegin(transform, 1, to, &Transform::LocalPosition, &Transform::SetLocalPosition));
}

Tween Tween::LocalMoveZ(Transform& transform, float to, float duration)
{
    return Start(transform, duration,
                 AxisBegin(transform, 2, to, &Transform::LocalPosition, &Transform::SetLocalPosition));
}

Tween Tween::Rotate(Transform& transform, Vector3 eulerDegrees, float duration)
{
    return Start(transform, duration,
                 RotationBegin(transform, eulerDegrees, &Transform::Rotation, &Transform::SetRotation));
}

Tween Tween::LocalRotate(Transform& transform, Vector3 eulerDegrees, float duration)
{
    return Start(transform, duration,
                 RotationBegin(transform, eulerDegrees, &Transform::LocalRotation, &Transform::SetLocalRotation));
}

Tween Tween::Scale(Transform& transform, Vector3 to, float duration)
{
    return Start(transform, duration, VectorBegin(transform, to, &Transform::LocalScale, &Transform::SetLocalScale));
}

Tween Tween::Scale(Transform& transform, float uniform, float duration)
{
    return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}

// The getter already runs inside this call. No target is set here, so nothing watches what the
// closures capture until SetTarget names an object.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration)
{
    TweenState state;
    state.duration = duration;
    state.begin = [getter = std::move(getter), setter = std::move(setter), to] {
        const float from = getter();
        // The setter is copied, since `begin` runs a second time when a delay is set.
        return TweenState::Apply([setter, from, to](float k) { setter(Lerp(from, to, k)); });
    };
    return Tween(TweenEngine::Current().Add(std::move(state)));
}

int Tween::KillTweensOf(const Transform& transform)
{
    return TweenEngine::Current().KillTweensOf(&transform);
}

int Tween::KillTweensOf(const Object& target)
{
    return TweenEngine::Current().KillTweensOf(&target);
}

Tween Tween::SetEase(Ease ease)
{
    if (const auto state = m_state.lock())
        state->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds)
{
    // The delay is measured from creation, as `elapsed` is. Set to 0.5 on a tween that has run for
    // 0.3 s, it halts it for 0.2 s, then plays it from progress 0 with the start value already
    // read.
    if (const auto state = m_state.lock()) {
        state->delay = seconds < 0.0f ? 0.0f : seconds;
        // A delayed tween starts from the value its target has when the delay is over.
        if (state->delay > 0.0f && state->elapsed == 0.0)
            state->apply = nullptr;
    }
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled)
{
    if (const auto state = m_state.lock())
        state->unscaled = unscaled;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback)
{
    if (const auto state = m_state.lock())
        state->onComplete = std::move(callback);
    return *this;
}

Tween Tween::SetTarget(const Object& target)
{
    if (const auto state = m_state.lock(); state && !state->fixedTarget) {
        // Set as a pair: the address is what KillTweensOf compares, the token is what ends the
        // tween with its object.
        state->target = &target;
        state->targetLiveness = target.LivenessToken();
    }
    return *this;
}

void Tween::Kill()
{
    // Only marks the state; the engine erases it later, so a kill from inside a callback does not
    // change the list being walked.
    if (const auto state = m_state.lock())
        state->finished = true;
}

bool Tween::IsActive() const
{
    const auto state = m_state.lock();
    // Asks the token as well because the engine notices a dead target only at its next step. A
    // null token means no target, which counts as alive.
    return state && !state->finished && (!state->targetLiveness || state->targetLiveness->alive);
}

} // namespace engine
