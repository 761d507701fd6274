/*
 * Plays music and effects through SDL2_mixer, with music as an endlessly looped chunk on channel 0
 * and effects on the channels above it. Open starts the mixer and lays out the channels before it
 * builds the device, so a device exists only while the mixer is open. LoadClip turns file bytes
 * into a chunk that the play methods hand to a channel. The device holds a reference to the clip
 * it last started on each channel, because freeing a chunk cuts off its playback.
 */
#include "engine/backend/sdl_audio/SdlMixerAudioDevice.h"

#include <climits>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/backend/sdl_audio/SdlMixerClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectGroup = 1;

// Adding 0.5 makes the cast round to the nearest step: 0.7 gives 89.6 + 0.5 = 90.1, so 90 of 128.
int ToMixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

// The clip as this device's kind, or nullptr (and an error line) for none or another device's.
const SdlMixerClip* AsMixerClip(const AudioClipPtr& clip, const char* operation)
{
    // A null clip also casts to nullptr, so callers need to test only the result.
    const auto* mixerClip = dynamic_cast<const SdlMixerClip*>(clip.get());
    if (!clip)
        Log::Error("{0}: no clip", operation);
    else if (!mixerClip)
        Log::Error("{0}: {1} is not a clip of this device", operation, clip->Name());
    return mixerClip;
}

} // namespace

// Both vectors are indexed by mixer channel number, so entry 0, the music channel's, stays unused.
SdlMixerAudioDevice::SdlMixerAudioDevice(int mixingChannels)
    : m_channels(mixingChannels), m_effectScale(mixingChannels, 1.0f), m_effectClips(mixingChannels)
{
}

bool SdlMixerAudioDevice::OpenMixer(const SdlMixerOptions& options, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.outputChannels, options.bufferFrames) != 0) {
        error = Mix_GetError();
        // Undoes the init above, so that a second attempt starts the audio subsystem afresh and
        // picks its driver again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

Result<std::unique_ptr<SdlMixerAudioDevice>> SdlMixerAudioDevice::Open(const SdlMixerOptions& options)
{
    using R = Result<std::unique_ptr<SdlMixerAudioDevice>>;
    std::string error;
    if (!OpenMixer(options, error)) {
        Log::Warning("Audio device not available ({0}); playing through the silent dummy driver", error);
        // The override outranks an SDL_AUDIODRIVER variable that named the driver that failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = OpenMixer(options, error);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened)
            return R::Failure("cannot open the audio device: " + error);
    }
    // At least two channels, so the effect group is never empty and PlayEffect can always find one
    // to take over.
    const int channels = options.mixingChannels < 2 ? 2 : options.mixingChannels;
    Mix_AllocateChannels(channels);
    Mix_ReserveChannels(1);  // the music channel; effects never take it
    Mix_GroupChannels(1, channels - 1, kEffectGroup);

    std::unique_ptr<SdlMixerAudioDevice> device(new SdlMixerAudioDevice(channels));
    const char* driver = SDL_GetCurrentAudioDriver();
    device->m_driver = driver ? driver : "";
    Log::Info("Audio device open on driver {0}", device->m_driver);
    return R(std::move(device));
}

SdlMixerAudioDevice::~SdlMixerAudioDevice()
{
    // Members are destroyed after this body, so the clips are released once the mixer has closed.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Result<AudioClipPtr> SdlMixerAudioDevice::LoadClip(std::string name, std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return Result<AudioClipPtr>::Failure("empty sound file " + name);
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return Result<AudioClipPtr>::Failure("sound file too large: " + name);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The mixer does not close the stream on every failure path, so it stays ours to close.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream)
        SDL_RWclose(stream);
    if (!chunk)
        return Result<AudioClipPtr>::Failure("cannot decode sound " + name + ": " + Mix_GetError());

    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // The mixer may have opened with another rate or channel count than asked for, so the length
    // is worked out from the actual output format. At 44100 Hz, stereo, 16 bits, a second takes
    // 44100 * 2 * 2 = 176400 bytes, and a chunk of 88200 bytes lasts 0.5 s.
    Mix_QuerySpec(&frequency, &format, &channels);
    const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    const double length = bytesPerSecond > 0.0 ? chunk->alen / bytesPerSecond : 0.0;
    return AudioClipPtr(std::make_shared<SdlMixerClip>(std::move(name), length, chunk));
}

bool SdlMixerAudioDevice::PlayEffect(const AudioClipPtr& clip, float volume)
{
    const SdlMixerClip* mixerClip = AsMixerClip(clip, "PlayEffect");
    if (!mixerClip)
        return false;
    int channel = Mix_GroupAvailable(kEffectGroup);
    if (channel < 0) {
        // Every channel is busy: the oldest effect gives way to the new one.
        channel = Mix_GroupOldest(kEffectGroup);
        Mix_HaltChannel(channel);
    }
    // Set before playback starts, so the effect is not heard at the volume left by the channel's
    // previous one.
    m_effectScale[channel] = ClampVolume(volume);
    Mix_Volume(channel, ToMixerVolume(m_effectScale[channel] * m_effectVolume));
    if (Mix_PlayChannel(channel, mixerClip->Chunk(), 0) < 0) {
        Log::Error("PlayEffect: cannot play {0}: {1}", clip->Name(), Mix_GetError());
        return false;
    }
    // Replaces the channel's previous clip, which was held until now even if it had long finished.
    m_effectClips[channel] = clip;
    return true;
}

bool SdlMixerAudioDevice::PlayMusic(const AudioClipPtr& clip)
{
    const SdlMixerClip* mixerClip = AsMixerClip(clip, "PlayMusic");
    if (!mixerClip)
        return false;
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, ToMixerVolume(m_musicVolume));
    if (Mix_PlayChannel(kMusicChannel, mixerClip->Chunk(), -1) < 0) {
        Log::Error("PlayMusic: cannot play {0}: {1}", clip->Name(), Mix_GetError());
        // The old music is already halted, so CurrentMusic must not go on reporting it.
        m_music.reset();
        return false;
    }
    // Starting a channel clears its pause, so a pause set earlier is applied again to the new
    // music.
    if (m_musicPaused)
        Mix_Pause(kMusicChannel);
    m_music = clip;
    return true;
}

void SdlMixerAudioDevice::SetMusicPaused(bool paused)
{
    m_musicPaused = paused;
    paused ? Mix_Pause(kMusicChannel) : Mix_Resume(kMusicChannel);
}

void SdlMixerAudioDevice::StopMusic()
{
    Mix_HaltChannel(kMusicChannel);
    m_music.reset();
}

void SdlMixerAudioDevice::SetMusicVolume(float volume)
{
    m_musicVolume = ClampVolume(volume);
    Mix_Volume(kMusicChannel, ToMixerVolume(m_musicVolume));
}

void SdlMixerAudioDevice::SetEffectVolume(float volume)
{
    m_effectVolume = ClampVolume(volume);
    // Works from each effect's own scale, so repeated changes do not compound: a scale of 0.5 at
    // effect volume 0.5 gives 32 of 128.
    for (int channel = kMusicChannel + 1; channel < m_channels; ++channel)
        Mix_Volume(channel, ToMixerVolume(m_effectScale[channel] * m_effectVolume));
}

int SdlMixerAudioDevice::PlayingEffects() const
{
    int playing = 0;
    for (int channel = kMusicChannel + 1; channel < m_channels; ++channel)
        playing += Mix_Playing(channel) ? 1 : 0;
    return playing;
}

} // namespace engine
