#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Material.h"
#include "engine/resources/Bitmap.h"

namespace engine {

// The textures of materials on the GPU. A texture by path comes once from the source (the app
// hands in the resources' loader); a texture in memory is uploaded again whenever its version
// changes. What cannot be had is drawn white, with one error line per texture.
class GlTextureCache {
public:
    // The pixels of the image at a resource path, or nullptr when there is none.
    using Source = std::function<std::shared_ptr<const Bitmap>(const std::string& path)>;

    // How textures are sampled: materials tile and shrink with the view (repeat, mipmaps);
    // user-interface pictures sit in atlases and are drawn near their size (clamped, no mipmaps).
    enum class Sampling { Tiled, Flat };

    explicit GlTextureCache(Source source, Sampling sampling = Sampling::Tiled);
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    // The texture object to sample for `material` (the white texture when it has none).
    unsigned For(const Material& material);
    // The texture object of the image at a resource path (the white texture when there is none).
    unsigned ForPath(const std::string& path) { return FromPath(path); }
    // Frees the copies of in-memory textures nobody holds any more.
    void Sweep();
    // Uploads so far (a test sees whether a texture was uploaded again).
    std::uint64_t Uploads() const { return m_uploads; }

private:
    struct MemoryEntry {
        unsigned id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> owner;
    };

    unsigned FromPath(const std::string& path);
    unsigned FromMemory(const std::shared_ptr<const Texture>& texture);
    void Upload(unsigned& id, int width, int height, const std::uint8_t* rgba);

    Source m_source;
    Sampling m_sampling;
    unsigned m_white = 0;
    std::unordered_map<std::string, unsigned> m_byPath;
    std::unordered_map<const Texture*, MemoryEntry> m_inMemory;
    std::uint64_t m_uploads = 0;
};

} // namespace engine
