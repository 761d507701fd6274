#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct SdlAudioOptions {
    int frequency = 44100;
    int outputChannels = 2;  // stereo
    int bufferFrames = 1024;
    int mixingChannels = 16; // one carries the music, the others the effects
};

// The AudioDevice on SDL's audio output, mixing its channels itself: one for the looping music,
// the rest for effects, the oldest effect giving way when all are busy. Clips are converted to the
// output format when they load. When the machine's audio driver cannot be opened (no sound card),
// it falls back to SDL's silent "dummy" driver, so the game runs the same without sound.
class SdlAudioDevice final : public AudioDevice {
public:
    static Result<std::unique_ptr<SdlAudioDevice>> Open(const SdlAudioOptions& options = {});
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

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
    // One mixing channel. The audio thread reads it and moves `position` on, under the device's lock.
    struct Voice {
        AudioClipPtr clip;                          // kept alive while it plays
        const std::vector<std::uint8_t>* samples = nullptr;  // the clip's, in the output format
        std::size_t position = 0;                   // bytes played
        int volume = 0;                             // SDL's scale, 0 to 128
        float scale = 1.0f;                         // an effect's own volume, before the effect volume
        bool playing = false;
        bool loop = false;
        std::uint64_t started = 0;                  // order of starting, to find the oldest effect
    };
    class Lock;

    explicit SdlAudioDevice(int mixingChannels);
    bool OpenOutput(const SdlAudioOptions& options, std::string& error);
    static void Mix(void* self, std::uint8_t* stream, int length);
    void MixVoices(std::uint8_t* stream, int length);
    // Starts `clip` on `voice` from its beginning; false (and an error line) for no clip of ours.
    bool Start(Voice& voice, const AudioClipPtr& clip, const char* operation, bool loop);
    // The free effect channel, or the one that has played longest.
    Voice& EffectVoice();
    int EffectVolumeFor(float scale) const;

    std::uint32_t m_output = 0;  // SDL's device id; 0 while closed
    std::uint16_t m_format = 0;
    int m_frequency = 0;
    int m_outputChannels = 0;
    std::string m_driver;
    std::vector<Voice> m_voices;  // [0] carries the music
    std::uint64_t m_starts = 0;
    AudioClipPtr m_music;
    float m_musicVolume = 1.0f;
    float m_effectVolume = 1.0f;
    bool m_musicPaused = false;
};

} // namespace engine
