#include "engine/backend/sdl_audio/SdlAudioDevice.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <SDL.h>

#include "engine/backend/sdl_audio/SdlAudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::size_t kMusicVoice = 0;

int ToSdlVolume(float volume) { return static_cast<int>(volume * SDL_MIX_MAXVOLUME + 0.5f); }

// The clip as this device's kind, or nullptr (and an error line) for none or another device's.
const SdlAudioClip* AsDeviceClip(const AudioClipPtr& clip, const char* operation)
{
    const auto* deviceClip = dynamic_cast<const SdlAudioClip*>(clip.get());
    if (!clip)
        Log::Error("{0}: no clip", operation);
    else if (!deviceClip)
        Log::Error("{0}: {1} is not a clip of this device", operation, clip->Name());
    return deviceClip;
}

// The samples of a WAV file, converted from its own format to `target`'s.
Result<std::vector<std::uint8_t>> DecodeWav(std::span<const std::uint8_t> bytes, const SDL_AudioSpec& target)
{
    using R = Result<std::vector<std::uint8_t>>;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &data, &length))
        return R::Failure(SDL_GetError());
    std::vector<std::uint8_t> samples(data, data + length);
    SDL_FreeWAV(data);

    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, target.format, target.channels,
                                         target.freq);
    if (needed < 0)
        return R::Failure(SDL_GetError());
    if (needed == 0)
        return R(std::move(samples));
    if (samples.size() > static_cast<std::size_t>(INT_MAX / cvt.len_mult))
        return R::Failure("too long to convert");
    cvt.len = static_cast<int>(samples.size());
    samples.resize(samples.size() * static_cast<std::size_t>(cvt.len_mult));
    cvt.buf = samples.data();
    if (SDL_ConvertAudio(&cvt) != 0)
        return R::Failure(SDL_GetError());
    samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    return R(std::move(samples));
}

// Whether the machine has a sound card ALSA could play through. Without one SDL still starts
// ALSA, fails to open it, and then waits up to 100 ms for ALSA's device watcher to stop before
// the fallback can start: a tenth of a second of every start on such a machine.
bool HasAlsaPlayback()
{
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with('p'))
            return true;
    }
    return false;
#else
    return true;
#endif
}

// Unless the user named a driver: SDL's drivers in its own order, ALSA left out where it has no
// device (sound servers may still play without a card of their own). True when it chose.
bool ChooseDrivers()
{
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) != nullptr || HasAlsaPlayback())
        return false;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,jack,sndio");
    return true;
}

} // namespace

// Holds the audio thread off the voices while the game changes them.
class SdlAudioDevice::Lock {
public:
    explicit Lock(std::uint32_t output) : m_output(output) { SDL_LockAudioDevice(m_output); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() { SDL_UnlockAudioDevice(m_output); }

private:
    std::uint32_t m_output;
};

SdlAudioDevice::SdlAudioDevice(int mixingChannels) : m_voices(static_cast<std::size_t>(mixingChannels)) {}

bool SdlAudioDevice::OpenOutput(const SdlAudioOptions& options, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = options.frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(options.outputChannels);
    wanted.samples = static_cast<Uint16>(options.bufferFrames);
    wanted.callback = &SdlAudioDevice::Mix;
    wanted.userdata = this;
    // No changes allowed: SDL converts to what the machine plays, so the mixing format is fixed.
    m_output = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_output == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_format = wanted.format;
    m_frequency = wanted.freq;
    m_outputChannels = wanted.channels;
    return true;
}

Result<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::Open(const SdlAudioOptions& options)
{
    using R = Result<std::unique_ptr<SdlAudioDevice>>;
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::max(2, options.mixingChannels)));
    std::string error;
    const bool chose = ChooseDrivers();
    const bool opened = device->OpenOutput(options, error);
    if (chose)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
        Log::Warning("Audio device not available ({0}); playing through the silent dummy driver", error);
        // The override outranks an SDL_AUDIODRIVER variable that named the driver that failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool dummy = device->OpenOutput(options, error);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!dummy)
            return R::Failure("cannot open the audio device: " + error);
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    device->m_driver = driver ? driver : "";
    SDL_PauseAudioDevice(device->m_output, 0);
    Log::Info("Audio device open on driver {0}", device->m_driver);
    return R(std::move(device));
}

SdlAudioDevice::~SdlAudioDevice()
{
    // Waits for the audio thread to finish its last buffer; the voices' clips are released after.
    SDL_CloseAudioDevice(m_output);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Mix(void* self, std::uint8_t* stream, int length)
{
    static_cast<SdlAudioDevice*>(self)->MixVoices(stream, length);
}

void SdlAudioDevice::MixVoices(std::uint8_t* stream, int length)
{
    std::memset(stream, 0, static_cast<std::size_t>(length));  // silence in a signed format
    const std::size_t wanted = static_cast<std::size_t>(length);
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        Voice& voice = m_voices[i];
        if (!voice.playing || (i == kMusicVoice && m_musicPaused))
            continue;
        const std::vector<std::uint8_t>& samples = *voice.samples;
        std::size_t done = 0;
        while (done < wanted && voice.playing) {
            const std::size_t n = std::min(wanted - done, samples.size() - voice.position);
            SDL_MixAudioFormat(stream + done, samples.data() + voice.position, m_format, static_cast<Uint32>(n),
                               voice.volume);
            done += n;
            voice.position += n;
            if (voice.position == samples.size()) {
                voice.position = 0;
                voice.playing = voice.loop && !samples.empty();
            }
        }
    }
}

Result<AudioClipPtr> SdlAudioDevice::LoadClip(std::string name, std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return Result<AudioClipPtr>::Failure("empty sound file " + name);
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return Result<AudioClipPtr>::Failure("sound file too large: " + name);
    SDL_AudioSpec target{};
    target.format = m_format;
    target.channels = static_cast<Uint8>(m_outputChannels);
    target.freq = m_frequency;
    Result<std::vector<std::uint8_t>> samples = DecodeWav(bytes, target);
    if (!samples)
        return Result<AudioClipPtr>::Failure("cannot decode sound " + name + ": " + samples.Error());
    const double bytesPerSecond = static_cast<double>(m_frequency) * m_outputChannels * (SDL_AUDIO_BITSIZE(m_format) / 8);
    const double length = bytesPerSecond > 0.0 ? static_cast<double>(samples->size()) / bytesPerSecond : 0.0;
    return AudioClipPtr(std::make_shared<SdlAudioClip>(std::move(name), length, std::move(*samples)));
}

bool SdlAudioDevice::Start(Voice& voice, const AudioClipPtr& clip, const char* operation, bool loop)
{
    const SdlAudioClip* deviceClip = AsDeviceClip(clip, operation);
    if (!deviceClip)
        return false;
    voice.clip = clip;
    voice.samples = &deviceClip->Samples();
    voice.position = 0;
    voice.loop = loop;
    voice.playing = !deviceClip->Samples().empty();
    voice.started = ++m_starts;
    return true;
}

SdlAudioDevice::Voice& SdlAudioDevice::EffectVoice()
{
    const auto effects = m_voices.begin() + kMusicVoice + 1;
    const auto free = std::find_if(effects, m_voices.end(), [](const Voice& v) { return !v.playing; });
    if (free != m_voices.end())
        return *free;
    // Every channel is busy: the oldest effect gives way to the new one.
    return *std::min_element(effects, m_voices.end(),
                             [](const Voice& a, const Voice& b) { return a.started < b.started; });
}

int SdlAudioDevice::EffectVolumeFor(float scale) const { return ToSdlVolume(scale * m_effectVolume); }

bool SdlAudioDevice::PlayEffect(const AudioClipPtr& clip, float volume)
{
    const Lock lock(m_output);
    Voice& voice = EffectVoice();
    if (!Start(voice, clip, "PlayEffect", false))
        return false;
    voice.scale = ClampVolume(volume);
    voice.volume = EffectVolumeFor(voice.scale);
    return true;
}

bool SdlAudioDevice::PlayMusic(const AudioClipPtr& clip)
{
    const Lock lock(m_output);
    Voice& voice = m_voices[kMusicVoice];
    if (!Start(voice, clip, "PlayMusic", true))
        return false;
    voice.volume = ToSdlVolume(m_musicVolume);
    m_music = clip;
    return true;
}

void SdlAudioDevice::SetMusicPaused(bool paused)
{
    const Lock lock(m_output);
    m_musicPaused = paused;
}

void SdlAudioDevice::StopMusic()
{
    const Lock lock(m_output);
    m_voices[kMusicVoice] = Voice{};
    m_music.reset();
}

void SdlAudioDevice::SetMusicVolume(float volume)
{
    const Lock lock(m_output);
    m_musicVolume = ClampVolume(volume);
    m_voices[kMusicVoice].volume = ToSdlVolume(m_musicVolume);
}

void SdlAudioDevice::SetEffectVolume(float volume)
{
    const Lock lock(m_output);
    m_effectVolume = ClampVolume(volume);
    for (std::size_t i = kMusicVoice + 1; i < m_voices.size(); ++i)
        m_voices[i].volume = EffectVolumeFor(m_voices[i].scale);
}

int SdlAudioDevice::PlayingEffects() const
{
    const Lock lock(m_output);
    return static_cast<int>(
        std::count_if(m_voices.begin() + kMusicVoice + 1, m_voices.end(), [](const Voice& v) { return v.playing; }));
}

} // namespace engine
