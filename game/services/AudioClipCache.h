#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioDevice;
class World;
}

namespace game {

// The decoded sound clips of one world, by name. A clip belongs to the device that decoded it,
// so the cache lives with the world (as one of its services) and answers only for that device:
// clips of a replaced device are decoded again for the new one.
class AudioClipCache {
public:
    // The cache of `world`, added to its services on first use.
    static AudioClipCache& Of(engine::World& world);

    // The clip stored under `name` for `device`, or nullptr.
    engine::AudioClipPtr Find(const std::string& name, const engine::AudioDevice& device) const;
    void Store(const std::string& name, const engine::AudioDevice& device, engine::AudioClipPtr clip);
    std::size_t Size() const { return m_clips.size(); }

private:
    struct Entry {
        const engine::AudioDevice* device;
        engine::AudioClipPtr clip;
    };
    std::unordered_map<std::string, Entry> m_clips;
};

} // namespace game
