/*
 * Runs the render stage of a World: it turns the registered cameras, mesh renderers, lights and
 * particle systems into one RenderFrame, passes that to the Renderer service if there is one, then
 * tells listeners what came into or went out of view. Views are built first because culling fills
 * their batches. Components are held as raw pointers, so they have to be removed before they die.
 * Visibility changes gather in one queue, from culling and from removal, and are delivered at the
 * end of the stage.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibilityListener.h"

namespace engine {
namespace {

// Compares mesh and material by address, so two materials with equal contents still make two
// batches. The shadow flag is part of the key because a DrawBatch holds one flag for all its
// instances.
struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool castsShadows;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const
    {
        // Doubling leaves the lowest bit free for the shadow flag, so keys that differ only in it
        // get different hashes: a mixed value of 5 becomes 10 without shadows and 11 with them.
        return (std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material)) * 2u +
               (k.castsShadows ? 1u : 0u);
    }
};

} // namespace

RenderSystem::RenderSystem(World& world)
    : m_world(world), m_defaultMaterial(std::make_shared<Material>(Color::White(), "Default"))
{
    // The hook captures `this`, so it must not outlive the system; the destructor takes it out
    // again by its id.
    m_hookId = world.AddStageHook(FrameStage::Render, [this] { RenderNow(); });
}

RenderSystem::~RenderSystem()
{
    // While the World itself is torn down its hooks are already gone.
    if (World::Exists() && &World::Current() == &m_world)
        m_world.RemoveStageHook(m_hookId);
}

RenderSystem& RenderSystem::Of(World& world)
{
    if (RenderSystem* existing = world.Services().Get<RenderSystem>())
        return *existing;
    return world.Services().Provide<RenderSystem>(std::make_unique<RenderSystem>(world));
}

RenderSystem* RenderSystem::Find()
{
    return World::Exists() ? World::Current().Services().Get<RenderSystem>() : nullptr;
}

Renderer& RenderSystem::UseRenderer(World& world, std::unique_ptr<Renderer> renderer)
{
    // Called for its side effect: creating the system registers the render stage, without which
    // the renderer would never be called.
    Of(world);
    return world.Services().Provide<Renderer>(std::move(renderer));
}

void RenderSystem::Add(MeshRenderer& renderer)
{
    // Keeps the rule that m_renderers[renderer.m_slot] is the renderer itself, which lets Remove
    // find it without a search.
    renderer.m_slot = m_renderers.size();
    m_renderers.push_back(&renderer);
}

void RenderSystem::Remove(MeshRenderer& renderer)
{
    const std::size_t slot = renderer.m_slot;
    // A renderer that is not in the list, or was already removed, fails this check, so removing
    // twice does no harm.
    if (slot >= m_renderers.size() || m_renderers[slot] != &renderer)
        return;
    // The last entry fills the gap and learns its new slot, which takes constant time but changes
    // the order: removing B from [A, B, C] leaves [A, C] with C in slot 1. If the renderer is
    // itself the last, it is just popped.
    m_renderers[slot] = m_renderers.back();
    m_renderers[slot]->m_slot = slot;
    m_renderers.pop_back();
    if (renderer.m_visible) {
        // A renderer switched off while seen stops being seen; its listeners hear of it in the
        // next render stage (a destroyed renderer has nobody left to tell).
        renderer.m_visible = false;
        m_changes.push_back({Ref<MeshRenderer>(&renderer), false});
    }
}

void RenderSystem::Add(Camera& camera)
{
    m_cameras.push_back(&camera);
}

void RenderSystem::Remove(Camera& camera)
{
    // Unlike the renderers, cameras keep their order on removal, as it decides between cameras of
    // equal depth.
    std::erase(m_cameras, &camera);
}

void RenderSystem::Add(Light& light)
{
    m_lights.push_back(&light);
}

void RenderSystem::Remove(Light& light)
{
    std::erase(m_lights, &light);
}

void RenderSystem::Add(ParticleSystem& particles)
{
    m_particleSystems.push_back(&particles);
}

void RenderSystem::Remove(ParticleSystem& particles)
{
    std::erase(m_particleSystems, &particles);
}

void RenderSystem::SetScreenSize(int width, int height)
{
    // A size with a zero or negative side is ignored and the last aspect stays, which also avoids
    // dividing by zero. 540 by 960 gives 0.5625.
    if (width > 0 && height > 0)
        m_screenAspect = static_cast<float>(width) / static_cast<float>(height);
}

void RenderSystem::RenderNow()
{
    m_frame.frame = m_world.GetTime().FrameCount();
    Renderer* renderer = m_world.Services().Get<Renderer>();
    BuildViews();
    // Without a renderer nobody reads the draw lists; what each camera sees still matters.
    CullAndBatch(renderer != nullptr);
    CollectLights();
    CollectParticles();
    if (renderer)
        renderer->Render(m_frame);
    // Last, so that whatever the listeners change cannot disturb the frame while it is being
    // drawn.
    DeliverChanges();
}

void RenderSystem::BuildViews()
{
    std::vector<Camera*> cameras;
    for (Camera* camera : m_cameras)
        if (camera->IsActiveAndEnabled())
            cameras.push_back(camera);
    // Lower depths come first and so are drawn first; the stable sort leaves cameras of equal
    // depth in the order they were added.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // Also drops the batches of the previous frame, which live inside the views.
    m_frame.views.clear();
    for (Camera* camera : cameras) {
        RenderView view;
        view.camera = camera;
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
        view.cameraPosition = camera->GetTransform().Position();
        view.clear = camera->ClearMode();
        view.clearColor = camera->ClearColor();
        m_frame.views.push_back(std::move(view));
    }
}

void RenderSystem::CullAndBatch(bool withBatches)
{
    std::vector<Frustum> frusta;
    // For each view, maps a key to its batch's position in that view's list. Positions stay valid
    // when the list grows, where pointers to batches would not.
    std::vector<std::unordered_map<BatchKey, std::size_t, BatchKeyHash>> batchIndex(m_frame.views.size());
    // Entry v of frusta belongs to view v; the loop below relies on the two running in step.
    for (const RenderView& view : m_frame.views)
        frusta.push_back(Frustum::FromViewProjection(view.projection * view.view));

    for (MeshRenderer* renderer : m_renderers) {
        if (!renderer->IsActiveAndEnabled())
            continue;  // destroyed this frame; it leaves the list at the end of the frame
        bool seen = false;
        if (renderer->GetMesh()) {
            const Bounds& bounds = renderer->WorldBounds();
            const int layer = renderer->GetGameObject().Layer();
            for (std::size_t v = 0; v < m_frame.views.size(); ++v) {
                if (!m_frame.views[v].camera->SeesLayer(layer) || !frusta[v].IsVisible(bounds))
                    continue;
                seen = true;
                // One camera is enough to settle visibility, so without draw lists the other views
                // need no test.
                if (!withBatches)
                    break;
                const std::shared_ptr<Material>& material =
                    renderer->GetMaterial() ? renderer->GetMaterial() : m_defaultMaterial;
                const BatchKey key{renderer->GetMesh().get(), material.get(), renderer->CastsShadows()};
                auto& batches = m_frame.views[v].batches;
                // The list's present size is the index the new batch will get. The first key is
                // stored with 0 and the second with 1; a key met again keeps its index and adds
                // nothing.
                const auto [it, added] = batchIndex[v].try_emplace(key, batches.size());
                if (added)
                    batches.push_back({renderer->GetMesh(), material, {}, {}, key.castsShadows});
                DrawBatch& batch = batches[it->second];
                batch.instances.push_back(renderer->WorldMatrix());
                batch.renderers.push_back(renderer);
            }
        }
        // Only a flip is queued, so a renderer that stays in view for many frames is reported
        // once.
        if (seen != renderer->m_visible) {
            renderer->m_visible = seen;
            m_changes.push_back({Ref<MeshRenderer>(renderer), seen});
        }
    }
}

void RenderSystem::CollectLights()
{
    m_frame.lights.clear();
    // Ambient lights add up, each scaled by its intensity: red 0.2 and 0.3 at intensity 1 give
    // 0.5. The sum is not clamped here.
    Color ambient{0, 0, 0, 1};
    bool anyAmbient = false;
    for (const Light* light : m_lights) {
        if (!light->IsActiveAndEnabled())
            continue;
        if (light->Type() == LightType::Ambient) {
            const Color c = light->GetColor() * light->Intensity();
            ambient = {ambient.r + c.r, ambient.g + c.g, ambient.b + c.b, 1};
            anyAmbient = true;
        } else {
            m_frame.lights.push_back({light->Direction().Normalized(), light->GetColor(), light->Intensity()});
        }
    }
    // An enabled ambient light of intensity 0 still counts, giving black rather than the default.
    m_frame.ambient = anyAmbient ? ambient : m_defaultAmbient;
    m_frame.sky = m_sky;
}

void RenderSystem::CollectParticles()
{
    // Systems append to the shared list, so it has to be emptied first or old particles would pile
    // up.
    m_frame.particles.clear();
    for (const ParticleSystem* system : m_particleSystems)
        if (system->IsActiveAndEnabled())
            system->AppendQuads(m_frame.particles);
}

void RenderSystem::DeliverChanges()
{
    // Listeners may switch renderers on and off; those changes wait for the next stage.
    std::vector<Change> changes;
    // Leaves m_changes empty and the loop on a private list, so a callback that queues a change
    // cannot invalidate the iteration.
    changes.swap(m_changes);
    for (const Change& change : changes) {
        MeshRenderer* renderer = change.renderer.Get();
        if (!renderer || !renderer->HasVisibilityListeners())
            continue;
        // By handle, as a listener may destroy its neighbours.
        std::vector<Ref<Component>> listeners;
        for (const auto& c : renderer->GetGameObject().Components())
            if (dynamic_cast<VisibilityListener*>(c.get()))
                listeners.emplace_back(c.get());
        for (const Ref<Component>& ref : listeners) {
            // Checked again just before the call, since an earlier listener may have destroyed or
            // disabled this one.
            Component* component = ref.Get();
            if (!component || !component->IsActiveAndEnabled())
                continue;
            auto* listener = dynamic_cast<VisibilityListener*>(component);
            // One faulty listener must not keep the others from hearing.
            try {
                if (change.visible)
                    listener->OnBecameVisible();
                else
                    listener->OnBecameInvisible();
            } catch (const std::exception& e) {
                Log::Error("Frame {0}: a visibility callback on '{1}' failed: {2}", m_frame.frame,
                           renderer->GetGameObject().Name(), e.what());
            }
        }
    }
}

} // namespace engine
