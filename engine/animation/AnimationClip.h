#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

// A named transform animation: keyframes of position and rotation offsets over time, played on
// top of the placement a transform has at rest (an Animator plays it). Between keys the offsets
// are interpolated linearly; the clip lasts until its last key.
class AnimationClip {
public:
    struct Key {
        float time = 0.0f;   // seconds from the start of the clip
        Vector3 position;    // offset in the parent's space
        Vector3 euler;       // rotation offset in degrees, applied in the object's own space
    };
    struct Pose {
        Vector3 position;
        Vector3 euler;
    };

    AnimationClip() = default;
    // Keys are sorted by time; a clip without keys lasts 0 s and offsets nothing.
    AnimationClip(std::string name, std::vector<Key> keys);

    // A shake of `duration` seconds: `steps` jolts that alternate in direction and fade out, up to
    // `distance` units across and `angle` degrees of roll, back to rest at the end.
    // Deterministic, so a run replays the same shake.
    static AnimationClip Shake(std::string name, float duration, float distance, float angle, int steps = 8);

    const std::string& Name() const { return m_name; }
    const std::vector<Key>& Keys() const { return m_keys; }
    // The time of the last key.
    float Length() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }
    // The offsets at `time`; the first key's before it starts, the last key's after it ends.
    Pose Sample(float time) const;

private:
    std::string m_name;
    std::vector<Key> m_keys;
};

} // namespace engine
