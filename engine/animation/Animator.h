#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"

namespace engine {

// Plays named transform animations on its object, started by named triggers:
//   animator.AddClip(AnimationClip::Shake("Shake", 0.4f, 0.2f, 2.0f));
//   animator.AddTrigger("CameraShakeTrigger", "Shake");
//   animator.SetTrigger("CameraShakeTrigger");
// A clip's offsets are layered on top of the placement other code gives the object: code that
// moves the object while the clip plays (by a step, or by rewriting the axes it does not own)
// moves the rest placement under the shake, so a following camera keeps following while it
// shakes. An axis that other code sets outright after this Update shows that value, unshaken.
// When the clip ends the object is back at rest. Runs in game time, in the object's Update.
class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    // A copy has the same clips and triggers and plays nothing.
    Animator(const Animator& other);

    // Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip clip);
    // Makes `trigger` start the clip named `clipName`.
    void AddTrigger(std::string trigger, std::string clipName);
    const std::vector<AnimationClip>& Clips() const { return m_clips; }

    // Starts the clip of the trigger from its beginning (again, if it is playing). An unknown
    // trigger, or one whose clip is missing, writes a warning and changes nothing.
    void SetTrigger(std::string_view trigger);
    // Starts a clip by name; false (with a warning) when there is none.
    bool Play(std::string_view clipName);
    // Ends the clip now and puts the object back at rest.
    void Stop();

    bool IsPlaying() const { return m_playing >= 0; }
    // The name of the clip playing, or empty.
    std::string_view PlayingClip() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    int FindClip(std::string_view name) const;
    // Writes rest + offsets; with nullptr, puts the object back at rest.
    void Write(const AnimationClip::Pose* pose);
    // The rest placement now: our own rest where the object still holds what we wrote; where
    // other code has moved it since, what it holds less the offset we had added.
    void RefreshRest();

    std::vector<AnimationClip> m_clips;
    std::vector<std::pair<std::string, std::string>> m_triggers;  // trigger -> clip name

    int m_playing = -1;  // index in m_clips
    float m_time = 0.0f;
    bool m_written = false;  // the object holds a placement we wrote
    Vector3 m_restPosition;
    Quaternion m_restRotation;
    Vector3 m_writtenPosition;
    Quaternion m_writtenRotation;
    Vector3 m_offsetPosition;  // the offsets inside what we wrote
    Quaternion m_offsetRotation;
};

} // namespace engine
