#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// One play request as the null device saw it.
struct PlayedSound {
    std::string clip;        // the clip's name
    PlayKind kind;
    double gameTime;         // the world's game time at the request (0 without a world)
    std::uint64_t frame;     // the world's frame number at the request (0 without a world)
    float volume;            // the volume it would have been heard at
};

// Plays nothing and records what would have played, for tests and headless runs. It reads WAV
// headers, so clip lengths are the real ones.
class NullAudioDevice final : public AudioDevice {
public:
    Result<AudioClipPtr> LoadClip(std::string name, std::span<const std::uint8_t> bytes) override;
    bool PlayEffect(const AudioClipPtr& clip, float volume = 1.0f) override;
    bool PlayMusic(const AudioClipPtr& clip) override;
    void StopMusic() override { m_music.reset(); }
    AudioClipPtr CurrentMusic() const override { return m_music; }
    void SetMusicPaused(bool paused) override { m_musicPaused = paused; }
    bool MusicPaused() const override { return m_musicPaused; }
    void SetMusicVolume(float volume) override { m_musicVolume = ClampVolume(volume); }
    float MusicVolume() const override { return m_musicVolume; }
    void SetEffectVolume(float volume) override { m_effectVolume = ClampVolume(volume); }
    float EffectVolume() const override { return m_effectVolume; }

    // Every accepted play request, oldest first.
    const std::vector<PlayedSound>& Played() const { return m_played; }
    void ClearPlayed() { m_played.clear(); }

private:
    void Record(const AudioClip& clip, PlayKind kind, float volume);

    std::vector<PlayedSound> m_played;
    AudioClipPtr m_music;
    float m_musicVolume = 1.0f;
    float m_effectVolume = 1.0f;
    bool m_musicPaused = false;
};

} // namespace engine
