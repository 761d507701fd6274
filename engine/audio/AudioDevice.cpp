/*
 * Holds the part of sound output that is the same on every device: a file is read whole and handed
 * to the virtual LoadClip, and volumes are brought into range for derived classes.
 */
#include "engine/audio/AudioDevice.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

Result<AudioClipPtr> AudioDevice::LoadClipFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Result<AudioClipPtr>::Failure("cannot open sound file " + path.string());
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return Result<AudioClipPtr>::Failure("cannot read sound file " + path.string());
    return LoadClip(path.stem().string(), bytes);
}

float AudioDevice::ClampVolume(float volume)
{
    // NaN fails both range comparisons, so without its own test it would be returned unchanged.
    if (std::isnan(volume) || volume < 0.0f)
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

} // namespace engine
