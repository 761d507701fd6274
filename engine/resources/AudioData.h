#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

// A sound resource as stored (".wav" or ".ogg" bytes); the audio layer decodes it.
class AudioData final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Audio;

    AudioData(std::vector<std::uint8_t> bytes, std::string extension, std::string path = {}, std::string file = {})
        : Asset(std::move(path), std::move(file)), m_bytes(std::move(bytes)), m_extension(std::move(extension))
    {
    }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    // The file's extension, dot included (".wav"), which names its encoding.
    const std::string& Extension() const { return m_extension; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::string m_extension;
};

} // namespace engine
