/*
 * Plays clips by adding their offsets to the placement the object has at rest. Play only selects a
 * clip and rewinds the time; Update then advances it and passes the sampled pose to Write. Before
 * each write, RefreshRest compares the transform with what was last written, to pick up moves made
 * by other code. Stop, the end of a clip and OnDisable share one way back to rest.
 */
#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other), m_clips(other.m_clips), m_triggers(other.m_triggers)
{
}

void Animator::AddClip(AnimationClip clip)
{
    const int existing = FindClip(clip.Name());
    // Replaced in its slot, so m_playing keeps pointing at the right index. If that clip is
    // playing, the new one carries on at the current time.
    if (existing >= 0)
        m_clips[existing] = std::move(clip);
    else
        m_clips.push_back(std::move(clip));
}

void Animator::AddTrigger(std::string trigger, std::string clipName)
{
    for (auto& [name, clip] : m_triggers)
        if (name == trigger) {
            clip = std::move(clipName);
            return;
        }
    m_triggers.emplace_back(std::move(trigger), std::move(clipName));
}

void Animator::SetTrigger(std::string_view trigger)
{
    for (const auto& [name, clip] : m_triggers)
        if (name == trigger) {
            // Names are resolved only now, so a trigger may be added before its clip.
            if (FindClip(clip) < 0)
                Log::Warning("Animator on {0}: trigger {1} names the missing clip {2}", GetGameObject().Name(), trigger,
                             clip);
            else
                Play(clip);
            return;
        }
    Log::Warning("Animator on {0}: no trigger named {1}", GetGameObject().Name(), trigger);
}

bool Animator::Play(std::string_view clipName)
{
    const int index = FindClip(clipName);
    if (index < 0) {
        Log::Warning("Animator on {0}: no clip named {1}", GetGameObject().Name(), clipName);
        return false;
    }
    // The transform isn't touched here. An offset left by a clip cut short stays until the next
    // Write, where RefreshRest takes it out of the rest.
    m_playing = index;
    m_time = 0.0f;
    return true;
}

void Animator::Stop()
{
    if (m_written)
        Write(nullptr);
    m_playing = -1;
    m_time = 0.0f;
}

std::string_view Animator::PlayingClip() const
{
    // The view points into the stored clip, so don't keep it across AddClip.
    return m_playing >= 0 ? std::string_view(m_clips[m_playing].Name()) : std::string_view();
}

void Animator::Update()
{
    if (m_playing < 0)
        return;
    // Time moves on before sampling, so the first pose shown is one frame into the clip. A clip of
    // length 0 ends here without writing a pose.
    m_time += World::Current().GetTime().DeltaTime();
    const AnimationClip& clip = m_clips[m_playing];
    if (m_time >= clip.Length()) {
        Stop();  // back at rest even when the last key is not
        return;
    }
    const AnimationClip::Pose pose = clip.Sample(m_time);
    Write(&pose);
}

void Animator::OnDisable()
{
    // The clip is ended, not paused: enabling the object again doesn't resume it.
    Stop();
}

int Animator::FindClip(std::string_view name) const
{
    for (std::size_t i = 0; i < m_clips.size(); ++i)
        if (m_clips[i].Name() == name)
            return static_cast<int>(i);
    return -1;
}

void Animator::RefreshRest()
{
    const Transform& t = GetTransform();
    const Vector3 position = t.LocalPosition();
    const Quaternion rotation = t.LocalRotation();
    // None of our offsets are in the transform, so what it holds is the rest.
    if (!m_written) {
        m_restPosition = position;
        m_restRotation = rotation;
        return;
    }
    // Untouched axes keep the stored rest exactly, so the object returns to it without drift.
    if (position.x != m_writtenPosition.x)
        m_restPosition.x = position.x - m_offsetPosition.x;
    // With rest 2 and offset 0.1 we wrote 2.1; if other code has since moved it to 2.6, the rest
    // becomes 2.5.
    if (position.y != m_writtenPosition.y)
        m_restPosition.y = position.y - m_offsetPosition.y;
    if (position.z != m_writtenPosition.z)
        m_restPosition.z = position.z - m_offsetPosition.z;
    // We wrote rest * offset, so multiplying by the inverse on the right removes the offset.
    if (!(rotation == m_writtenRotation))
        m_restRotation = (rotation * m_offsetRotation.Inverse()).Normalized();
}

void Animator::Write(const AnimationClip::Pose* pose)
{
    // Has to run before the offsets change below, since it subtracts those of the previous write.
    RefreshRest();
    Transform& t = GetTransform();
    if (!pose) {
        t.SetLocalPosition(m_restPosition);
        t.SetLocalRotation(m_restRotation);
        m_written = false;
        return;
    }
    m_offsetPosition = pose->position;
    m_offsetRotation = Quaternion::Euler(pose->euler);
    t.SetLocalPosition(m_restPosition + m_offsetPosition);
    t.SetLocalRotation(m_restRotation * m_offsetRotation);
    // Read back what the transform keeps (it normalises rotations) to recognise it next frame.
    m_writtenPosition = t.LocalPosition();
    m_writtenRotation = t.LocalRotation();
    m_written = true;
}

} // namespace engine
