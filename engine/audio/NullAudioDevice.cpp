/*
 * Keeps a log of play requests instead of making sound. Both play calls refuse a null clip before
 * any state changes, then give Record the final volume. Loading takes only the length from the
 * header and keeps no samples.
 */
#include "engine/audio/NullAudioDevice.h"

#include <memory>
#include <utility>

#include "engine/audio/WavFormat.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Result<AudioClipPtr> NullAudioDevice::LoadClip(std::string name, std::span<const std::uint8_t> bytes)
{
    const Result<WavFormat> format = WavFormat::Parse(bytes);
    if (!format)
        return Result<AudioClipPtr>::Failure(format.Error());
    return AudioClipPtr(std::make_shared<AudioClip>(std::move(name), format->Length()));
}

bool NullAudioDevice::PlayEffect(const AudioClipPtr& clip, float volume)
{
    if (!clip) {
        Log::Error("PlayEffect: no clip");
        return false;
    }
    // Clamped before scaling: a request of 2.0 at effect volume 0.5 is logged as 0.5, not 1.0.
    Record(*clip, PlayKind::Effect, ClampVolume(volume) * m_effectVolume);
    return true;
}

bool NullAudioDevice::PlayMusic(const AudioClipPtr& clip)
{
    if (!clip) {
        Log::Error("PlayMusic: no clip");
        return false;
    }
    m_music = clip;
    Record(*clip, PlayKind::Music, m_musicVolume);
    return true;
}

void NullAudioDevice::Record(const AudioClip& clip, PlayKind kind, float volume)
{
    // Checked first because clips may be played before a world exists.
    const bool hasWorld = World::Exists();
    m_played.push_back(PlayedSound{clip.Name(), kind, hasWorld ? World::Current().GetTime().GameTime() : 0.0,
                                   hasWorld ? World::Current().GetTime().FrameCount() : 0, volume});
}

} // namespace engine
