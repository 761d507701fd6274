#pragma once

#include <memory>
#include <string>

#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip decoded by SDL2_mixer into the device's output format.
class SdlMixerClip final : public AudioClip {
public:
    SdlMixerClip(std::string name, double lengthSeconds, Mix_Chunk* chunk)
        : AudioClip(std::move(name), lengthSeconds), m_chunk(chunk)
    {
    }

    Mix_Chunk* Chunk() const { return m_chunk.get(); }

private:
    // Freeing a chunk is safe after the device has closed: the mixer then no longer touches it.
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    std::unique_ptr<Mix_Chunk, FreeChunk> m_chunk;
};

} // namespace engine
