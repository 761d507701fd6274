/*
 * Ties a mesh and material to a game object and keeps the data that drawing needs. Enabling
 * registers the renderer with the current World's RenderSystem, and disabling or destroying it
 * takes it out again. World matrix and bounds are worked out on reading and cached together, as is
 * the search for visibility listeners.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VisibilityListener.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : m_mesh(std::move(mesh)), m_material(std::move(material))
{
}

// Registration, visibility and caches keep their defaults, so a copy starts unregistered and
// shares the mesh and material.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable<MeshRenderer>(other),
      m_mesh(other.m_mesh),
      m_material(other.m_material),
      m_castsShadows(other.m_castsShadows)
{
}

MeshRenderer::~MeshRenderer()
{
    // Virtual calls in a destructor stop at this class, so this version runs. After an earlier
    // disable m_system is null and nothing is removed twice.
    OnDisable();
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh)
{
    m_mesh = std::move(mesh);
}

void MeshRenderer::Refresh() const
{
    const Transform& t = GetTransform();
    if (t.Version() == m_cachedVersion && m_mesh.get() == m_cachedMesh)
        return;
    m_cachedVersion = t.Version();
    m_cachedMesh = m_mesh.get();
    m_world = Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
    m_worldBounds = m_mesh ? m_mesh->GetBounds().Transformed(m_world) : Bounds{};
}

const Matrix4x4& MeshRenderer::WorldMatrix() const
{
    Refresh();
    return m_world;
}

// The reference is to the cached member, so a later refresh changes what it shows.
const Bounds& MeshRenderer::WorldBounds() const
{
    Refresh();
    return m_worldBounds;
}

bool MeshRenderer::HasVisibilityListeners() const
{
    const GameObject& object = GetGameObject();
    // The dynamic casts run again only when the object's component version differs from the one
    // last seen.
    if (m_listenersVersion != object.ComponentsVersion()) {
        m_listenersVersion = object.ComponentsVersion();
        m_hasListeners = std::any_of(object.Components().begin(), object.Components().end(), [](const auto& c) {
            return dynamic_cast<const VisibilityListener*>(c.get()) != nullptr;
        });
    }
    return m_hasListeners;
}

void MeshRenderer::OnEnable()
{
    m_system = &RenderSystem::Of(World::Current());
    m_system->Add(*this);
}

void MeshRenderer::OnDisable()
{
    if (m_system)
        m_system->Remove(*this);
    m_system = nullptr;
}

} // namespace engine
