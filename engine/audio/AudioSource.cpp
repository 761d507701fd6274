/*
 * Sends a source's clip to the device, as looping music or as a one-shot effect. The device has a
 * single music track, so a source remembers the clip it started and compares it with the current
 * one before changing the volume or stopping.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace engine {

// m_startedMusic stays null, so the copy's Stop leaves the original's music alone.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other), m_clip(other.m_clip), m_loop(other.m_loop), m_volume(other.m_volume)
{
}

AudioDevice* AudioSource::Device()
{
    return World::Exists() ? World::Current().Services().Get<AudioDevice>() : nullptr;
}

void AudioSource::SetVolume(float volume)
{
    m_volume = std::isnan(volume) ? 0.0f : std::fmin(std::fmax(volume, 0.0f), 1.0f);
    if (IsPlaying())
        Device()->SetMusicVolume(m_volume);
}

bool AudioSource::Play()
{
    AudioDevice* device = Device();
    if (!device || !m_clip)
        return false;
    if (!m_loop)
        return device->PlayEffect(m_clip, m_volume);
    // Volume first, so the clip does not start at the level the previous music left.
    device->SetMusicVolume(m_volume);
    if (!device->PlayMusic(m_clip))
        return false;
    m_startedMusic = m_clip;
    return true;
}

bool AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale)
{
    AudioDevice* device = Device();
    if (!device || !clip)
        return false;
    return device->PlayEffect(clip, m_volume * volumeScale);
}

void AudioSource::Stop()
{
    if (IsPlaying())
        Device()->StopMusic();
    m_startedMusic.reset();
}

bool AudioSource::IsPlaying() const
{
    const AudioDevice* device = Device();
    // Another source may have replaced the music since.
    return device && m_startedMusic && device->CurrentMusic() == m_startedMusic;
}

} // namespace engine
