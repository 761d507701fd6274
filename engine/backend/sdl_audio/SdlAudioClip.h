#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip decoded and converted to its device's output format, so mixing it is a copy at a volume.
class SdlAudioClip final : public AudioClip {
public:
    SdlAudioClip(std::string name, double lengthSeconds, std::vector<std::uint8_t> samples)
        : AudioClip(std::move(name), lengthSeconds), m_samples(std::move(samples))
    {
    }

    const std::vector<std::uint8_t>& Samples() const { return m_samples; }

private:
    std::vector<std::uint8_t> m_samples;
};

} // namespace engine
