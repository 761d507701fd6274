#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderSystem;

// Draws a shared mesh with a shared material at its game object's world placement. Enabled
// renderers on active objects are drawn and culled; IsVisible() says whether any camera saw it
// in the last render stage.
class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    const std::shared_ptr<const Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    // nullptr draws with the render system's default material.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    // Whether it casts a shadow (on by default). A surface with nothing below it to shade, such
    // as the ground, can leave the shadow map alone: that map is drawn every frame.
    bool CastsShadows() const { return m_castsShadows; }
    void SetCastShadows(bool casts) { m_castsShadows = casts; }

    // The local-to-world matrix of the game object (position, rotation, lossy scale).
    const Matrix4x4& WorldMatrix() const;
    // The mesh's bounds in world space; empty without a mesh.
    const Bounds& WorldBounds() const;

    // Seen by at least one camera in the last render stage.
    bool IsVisible() const { return m_visible; }
    // Whether a component of its object hears visibility changes (cached per component list).
    bool HasVisibilityListeners() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;

    void Refresh() const;

    std::shared_ptr<const Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    bool m_castsShadows = true;
    bool m_visible = false;
    RenderSystem* m_system = nullptr;  // set while registered
    std::size_t m_slot = 0;           // index in the render system's list
    mutable Matrix4x4 m_world;
    mutable Bounds m_worldBounds;
    mutable std::uint64_t m_cachedVersion = ~std::uint64_t{0};
    mutable const Mesh* m_cachedMesh = nullptr;
    mutable std::uint64_t m_listenersVersion = ~std::uint64_t{0};
    mutable bool m_hasListeners = false;
};

} // namespace engine
