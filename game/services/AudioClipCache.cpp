/*
 * Keeps one clip per name, tagged with the address of its device. Find treats a clip tagged for
 * another device as missing, and Store overwrites the entry of that name, so a replaced device's
 * clips give way one name at a time.
 */
#include "game/services/AudioClipCache.h"

#include <memory>
#include <utility>

#include "engine/core/World.h"

namespace game {

AudioClipCache& AudioClipCache::Of(engine::World& world)
{
    engine::ServiceRegistry& services = world.Services();
    if (AudioClipCache* cache = services.Get<AudioClipCache>())
        return *cache;
    return services.Provide<AudioClipCache>(std::make_unique<AudioClipCache>());
}

engine::AudioClipPtr AudioClipCache::Find(const std::string& name, const engine::AudioDevice& device) const
{
    const auto it = m_clips.find(name);
    return it != m_clips.end() && it->second.device == &device ? it->second.clip : nullptr;
}

void AudioClipCache::Store(const std::string& name, const engine::AudioDevice& device, engine::AudioClipPtr clip)
{
    m_clips.insert_or_assign(name, Entry{&device, std::move(clip)});
}

} // namespace game
