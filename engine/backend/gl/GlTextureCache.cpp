/*
 * Turns a material into the name of a GL texture, uploading its pixels on first use. A texture
 * held in memory wins over a path, and one white texel, made first, stands in for whatever has no
 * usable pixels. Several entries may share that white id, so code that deletes or refills an
 * entry's texture rules it out first. The GL context must be current from construction to
 * destruction.
 */
#include "engine/backend/gl/GlTextureCache.h"

#include "engine/backend/gl/GlApi.h"

#include "engine/core/Log.h"

namespace engine {

GlTextureCache::GlTextureCache(Source source, Sampling sampling) : m_source(std::move(source)), m_sampling(sampling)
{
    static const std::uint8_t kWhite[4] = {255, 255, 255, 255};
    Upload(m_white, 1, 1, kWhite);
}

GlTextureCache::~GlTextureCache()
{
    for (const auto& [path, id] : m_byPath)
        if (id != m_white)
            glDeleteTextures(1, &id);
    for (const auto& [key, entry] : m_inMemory)
        if (entry.id != m_white)
            glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &m_white);
}

unsigned GlTextureCache::For(const Material& material)
{
    if (material.GetTexture())
        return FromMemory(material.GetTexture());
    if (!material.TexturePath().empty())
        return FromPath(material.TexturePath());
    return m_white;
}

unsigned GlTextureCache::FromPath(const std::string& path)
{
    // The path is entered as white before loading, so a failed load is remembered and neither
    // tried nor logged again.
    const auto [it, added] = m_byPath.try_emplace(path, m_white);
    if (!added)
        return it->second;
    const std::shared_ptr<const Bitmap> bitmap = m_source ? m_source(path) : nullptr;
    if (!bitmap || !bitmap->IsValid()) {
        Log::Error("Texture {0} cannot be loaded; it is drawn white", path);
        return m_white;
    }
    unsigned id = 0;
    Upload(id, bitmap->Width(), bitmap->Height(), bitmap->Pixels().data());
    return it->second = id;
}

unsigned GlTextureCache::FromMemory(const std::shared_ptr<const Texture>& texture)
{
    // The weak owner keeps its control block from being reused, so comparing owners below can tell
    // two textures with equal addresses apart.
    MemoryEntry& entry = m_inMemory[texture.get()];
    // Another texture at a freed one's address is a new texture.
    const bool same = !entry.owner.owner_before(texture) && !texture.owner_before(entry.owner) && entry.id != 0;
    if (same && entry.version == texture->version)
        return entry.id;
    entry.owner = texture;
    // The version is noted before the pixels are checked, so a bad texture logs one error per
    // version.
    entry.version = texture->version;
    // 2 x 2 pixels need 16 bytes. The factors are widened first, as 32768 x 32768 x 4 overflows an
    // int.
    const std::size_t bytes = static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    if (texture->width <= 0 || texture->height <= 0 || texture->rgba.size() != bytes) {
        Log::Error("A texture of {0} x {1} pixels holds {2} bytes; it is drawn white", texture->width,
                       texture->height, texture->rgba.size());
        if (entry.id != 0 && entry.id != m_white)
            glDeleteTextures(1, &entry.id);
        return entry.id = m_white;
    }
    // Zero makes Upload create a texture; filling the shared white one would change everything
    // drawn with it.
    if (entry.id == m_white)
        entry.id = 0;
    Upload(entry.id, texture->width, texture->height, texture->rgba.data());
    return entry.id;
}

void GlTextureCache::Sweep()
{
    std::erase_if(m_inMemory, [this](const auto& item) {
        if (!item.second.owner.expired())
            return false;
        if (item.second.id != 0 && item.second.id != m_white)
            glDeleteTextures(1, &item.second.id);
        return true;
    });
}

void GlTextureCache::Upload(unsigned& id, int width, int height, const std::uint8_t* rgba)
{
    if (id == 0)
        glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const bool tiled = m_sampling == Sampling::Tiled;
    if (tiled)
        glGenerateMipmap(GL_TEXTURE_2D);
    // The default minifying filter needs mipmaps and would leave a flat texture incomplete, hence
    // GL_LINEAR there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, tiled ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    ++m_uploads;
}

} // namespace engine
