/*
 * Creates and copies materials, giving each object its own id while a copy shares the original's
 * texture.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {
namespace {

std::uint64_t NextMaterialId()
{
    // Atomic, so materials made on different threads get different ids; the first is 1.
    static std::atomic<std::uint64_t> s_next{0};
    return ++s_next;
}

} // namespace

Material::Material(Color color, std::string name) : m_id(NextMaterialId()), m_name(std::move(name)), m_color(color)
{
}

Material::Material(const Material& other)
    : m_id(NextMaterialId()),
      m_name(other.m_name),
      m_color(other.m_color),
      m_texturePath(other.m_texturePath),
      m_texture(other.m_texture),
      m_specular(other.m_specular),
      m_shininess(other.m_shininess),
      m_rim(other.m_rim)
{
}

} // namespace engine
