#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;

// A component that plays clips on the world's AudioDevice. A looping source plays its clip as
// the device's music track; any other source plays its clips as one-shot effects, which overlap.
// Without a device in the world's services nothing plays and the calls return false.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy takes the settings, not what the original plays.
    AudioSource(const AudioSource& other);

    void SetClip(AudioClipPtr clip) { m_clip = std::move(clip); }
    const AudioClipPtr& Clip() const { return m_clip; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }
    // 0 to 1; for a source that plays the music it changes the music's volume at once.
    void SetVolume(float volume);
    float Volume() const { return m_volume; }

    // Plays the clip from its start: as the music when looping, else once as an effect.
    bool Play();
    // Plays `clip` once at `volumeScale` times this source's volume, over other sounds.
    bool PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stops the music this source started (effects play to their end).
    void Stop();
    // True while the music this source started still plays.
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }

private:
    static AudioDevice* Device();

    AudioClipPtr m_clip;
    AudioClipPtr m_startedMusic;  // the music clip this source put on the device
    bool m_loop = false;
    float m_volume = 1.0f;
};

} // namespace engine
