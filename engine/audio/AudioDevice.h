#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

namespace engine {

// How a clip is played: once over everything else, or looped as the one music track.
enum class PlayKind { Effect, Music };

// The sound output of the machine: decodes clips and mixes one looping music track with any
// number of overlapping one-shot effects. Volumes are 0 (silent) to 1 (full); values outside are
// clamped. Provided through World::Services().
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Decodes a clip from the bytes of a sound file (WAV on every device).
    virtual Result<AudioClipPtr> LoadClip(std::string name, std::span<const std::uint8_t> bytes) = 0;
    // Reads and decodes a sound file; the clip is named after the file without its extension.
    Result<AudioClipPtr> LoadClipFile(const std::filesystem::path& path);

    // Plays `clip` once from its start, over whatever plays already, at `volume` times the
    // effect volume. False (and an error line) when the clip cannot be played.
    virtual bool PlayEffect(const AudioClipPtr& clip, float volume = 1.0f) = 0;
    // Plays `clip` from its start, looping, in place of the music that was playing.
    virtual bool PlayMusic(const AudioClipPtr& clip) = 0;
    virtual void StopMusic() = 0;
    // The clip the music track plays, or nullptr.
    virtual AudioClipPtr CurrentMusic() const = 0;
    // Holds the music where it is (a pause) or lets it go on; music started while paused waits too.
    virtual void SetMusicPaused(bool paused) = 0;
    virtual bool MusicPaused() const = 0;

    // The music volume; it applies at once to the music that plays.
    virtual void SetMusicVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    // The volume of effects; it applies at once to effects that still play.
    virtual void SetEffectVolume(float volume) = 0;
    virtual float EffectVolume() const = 0;

protected:
    // Volumes as the devices keep them: within [0, 1], 0 for a value that is not a number.
    static float ClampVolume(float volume);
};

} // namespace engine
