#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct SdlMixerOptions {
    int frequency = 44100;
    int outputChannels = 2;  // stereo
    int bufferFrames = 1024;
    int mixingChannels = 16; // one carries the music, the others the effects
};

// The AudioDevice on SDL2_mixer. When the machine's audio driver cannot be opened (no sound
// card), it falls back to SDL's silent "dummy" driver, so the game runs the same without sound.
class SdlMixerAudioDevice final : public AudioDevice {
public:
    static Result<std::unique_ptr<SdlMixerAudioDevice>> Open(const SdlMixerOptions& options = {});
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;
    ~SdlMixerAudioDevice() override;

    Result<AudioClipPtr> LoadClip(std::string name, std::span<const std::uint8_t> bytes) override;
    bool PlayEffect(const AudioClipPtr& clip, float volume = 1.0f) override;
    bool PlayMusic(const AudioClipPtr& clip) override;
    void StopMusic() override;
    AudioClipPtr CurrentMusic() const override { return m_music; }
    void SetMusicPaused(bool paused) override;
    bool MusicPaused() const override { return m_musicPaused; }
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override { return m_musicVolume; }
    void SetEffectVolume(float volume) override;
    float EffectVolume() const override { return m_effectVolume; }

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", "disk", ...).
    const std::string& DriverName() const { return m_driver; }
    // Effects playing at the moment.
    int PlayingEffects() const;

private:
    explicit SdlMixerAudioDevice(int mixingChannels);
    static bool OpenMixer(const SdlMixerOptions& options, std::string& error);

    std::string m_driver;
    int m_channels;
    std::vector<float> m_effectScale;  // per mixing channel: the volume its effect was asked at
    AudioClipPtr m_music;
    std::vector<AudioClipPtr> m_effectClips;  // keeps each playing effect's clip alive
    float m_musicVolume = 1.0f;
    float m_effectVolume = 1.0f;
    bool m_musicPaused = false;
};

} // namespace engine
