/*
 * Holds keyframes in time order and turns a time into a pose. The constructor does the sorting
 * that the binary search in Sample depends on, and Shake generates its keys and passes them
 * through that same constructor. Outside the range of the keys Sample holds the nearest end key;
 * inside it blends the two neighbours.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AnimationClip::AnimationClip(std::string name, std::vector<Key> keys) : m_name(std::move(name)), m_keys(std::move(keys))
{
    // Stable, so keys that share a time keep their given order and can form a sudden jump.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationClip AnimationClip::Shake(std::string name, float duration, float distance, float angle, int steps)
{
    steps = std::max(steps, 1);
    std::vector<Key> keys;
    keys.push_back({0.0f, {}, {}});
    for (int i = 1; i < steps; ++i) {
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(steps);
        const float side = (i % 2 == 1) ? 1.0f : -1.0f;
        // A fixed irrational step around the circle keeps successive jolts from lining up.
        const float heading = static_cast<float>(i) * 2.39996f;
        const Vector3 offset{std::cos(heading), std::sin(heading), 0.0f};
        // Half the distance, because offsets go out from rest to either side. With distance 0.2
        // and 8 steps, jolt 1 has fade 0.875 and lies 0.0875 from rest.
        keys.push_back({duration * static_cast<float>(i) / static_cast<float>(steps), offset * (distance * 0.5f * fade),
                        {0.0f, 0.0f, side * angle * fade}});
    }
    keys.push_back({duration, {}, {}});
    return AnimationClip(std::move(name), std::move(keys));
}

AnimationClip::Pose AnimationClip::Sample(float time) const
{
    if (m_keys.empty())
        return {};
    if (time <= m_keys.front().time)
        return {m_keys.front().position, m_keys.front().euler};
    if (time >= m_keys.back().time)
        return {m_keys.back().position, m_keys.back().euler};
    // The two checks above guarantee that a later key exists and that it has a predecessor.
    const auto after = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    const float span = b.time - a.time;
    // With keys at 1 s and 3 s, time 1.5 gives k = 0.25.
    const float k = span > 0.0f ? (time - a.time) / span : 1.0f;
    return {Vector3::Lerp(a.position, b.position, k), Vector3::Lerp(a.euler, b.euler, k)};
}

} // namespace engine
