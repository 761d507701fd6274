#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class World;

// The engine side of rendering, one per World: it knows every enabled camera, renderer and
// light, culls renderers against the cameras' frusta, keeps each renderer's visibility, batches
// what is seen by mesh and material and hands the frame to the Renderer service. It runs in
// FrameStage::Render whether or not a Renderer is provided, so headless runs see the same
// visibility as windowed ones.
class RenderSystem {
public:
    static constexpr float kDefaultAspect = 540.0f / 960.0f;

    // Use Of(world); the system registers its render stage with `world`.
    explicit RenderSystem(World& world);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    ~RenderSystem();

    // The world's render system, created on first use.
    static RenderSystem& Of(World& world);
    // The current world's render system, or nullptr when there is none yet.
    static RenderSystem* Find();
    // Provides `renderer` as the world's Renderer service and makes sure the render stage runs,
    // so the renderer gets every frame even before any camera or renderer exists. The
    // composition root's one call: RenderSystem::UseRenderer(world, std::make_unique<NullRenderer>()).
    static Renderer& UseRenderer(World& world, std::unique_ptr<Renderer> renderer);

    // Registration, done by the components themselves when enabled and disabled.
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(ParticleSystem& particles);
    void Remove(ParticleSystem& particles);
    const std::vector<MeshRenderer*>& Renderers() const { return m_renderers; }
    const std::vector<Camera*>& Cameras() const { return m_cameras; }
    const std::vector<Light*>& Lights() const { return m_lights; }

    // Width over height of the screen, followed by cameras whose own aspect is 0.
    float ScreenAspect() const { return m_screenAspect; }
    void SetScreenSize(int width, int height);
    // Ambient light used when no ambient Light component is enabled.
    Color DefaultAmbient() const { return m_defaultAmbient; }
    void SetDefaultAmbient(Color color) { m_defaultAmbient = color; }
    const Sky& GetSky() const { return m_sky; }
    void SetSky(const Sky& sky) { m_sky = sky; }
    // Drawn for renderers that have no material.
    const std::shared_ptr<Material>& DefaultMaterial() const { return m_defaultMaterial; }

    // One render stage: culls, updates visibility, renders, then tells the visibility listeners.
    void RenderNow();
    // The frame built by the last render stage.
    const RenderFrame& LastFrame() const { return m_frame; }

private:
    struct Change {
        Ref<MeshRenderer> renderer;
        bool visible;
    };

    void BuildViews();
    void CullAndBatch(bool withBatches);
    void CollectLights();
    void CollectParticles();
    void DeliverChanges();

    World& m_world;
    int m_hookId;
    std::vector<MeshRenderer*> m_renderers;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<ParticleSystem*> m_particleSystems;
    std::vector<Change> m_changes;  // visibility changes waiting for the listeners
    float m_screenAspect = kDefaultAspect;
    Color m_defaultAmbient{0.45f, 0.45f, 0.5f, 1.0f};
    Sky m_sky;
    std::shared_ptr<Material> m_defaultMaterial;
    RenderFrame m_frame;
};

} // namespace engine
