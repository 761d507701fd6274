#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/gl/GlLitPrograms.h"
#include "engine/backend/gl/GlMeshCache.h"
#include "engine/backend/gl/GlParticles.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlShadowMap.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/core/Result.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the 3D view with OpenGL 3.3 core: every batch in one instanced call, the first
// directional light with a soft shadow map over the near part of the view, further directional
// lights unshadowed, ambient light, a simple specular highlight, a rim light, fog that fades into
// a gradient sky, and the particles in one more call. Draws into the current context's default framebuffer, which must stay current
// from Create until the renderer is destroyed.
class GlRenderer final : public Renderer {
public:
    struct Settings {
        int shadowMapSize = 1536;     // texels a side
        float shadowDistance = 30.0f; // metres ahead of the camera that get shadows
        float shadowCasterReach = 40.0f;  // metres towards the light that still cast
        float fogStart = 40.0f;       // metres from the camera where fog begins
        float fogEnd = 140.0f;        // and where only the sky is left
    };
    struct Stats {
        int drawCalls = 0;        // every draw call of the frame (shadow, scene, particles, sky)
        int shadowDrawCalls = 0;  // of which in the shadow pass
        int batches = 0;
        int instances = 0;
        int particles = 0;
    };

    static Result<std::unique_ptr<GlRenderer>> Create(GlTextureCache::Source textures, Settings settings);
    static Result<std::unique_ptr<GlRenderer>> Create(GlTextureCache::Source textures)
    {
        return Create(std::move(textures), Settings{});
    }
    struct PrivateTag {};
    GlRenderer(PrivateTag, GlLitPrograms lit, GlProgram depth, GlProgram sky, GlParticles particles,
               GlTextureCache::Source textures, Settings settings);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    // The size of the framebuffer drawn into, in pixels (at first, the context's viewport).
    void SetTargetSize(int width, int height);
    const Settings& GetSettings() const { return m_settings; }
    void SetFog(float start, float end);

    void Render(const RenderFrame& frame) override;

    // The counts of the last frame.
    const Stats& LastFrame() const { return m_stats; }
    // GPU copies kept (meshes) and texture uploads so far.
    std::size_t CachedMeshes() const { return m_meshes.Size(); }
    std::uint64_t TextureUploads() const { return m_textures.Uploads(); }

private:
    // What every lit program of a view is given, once per program and view.
    struct LitUniforms {
        Matrix4x4 viewProjection;
        Vector3 cameraPosition;
        Color ambient;
        Sky sky;
        int lights = 0;
        float directions[LitVariant::kMaxLights * 3] = {};
        float colors[LitVariant::kMaxLights * 3] = {};
        const Matrix4x4* lightViewProjection = nullptr;  // null: no shadows this view
    };
    enum class Pass { Shadow, Scene };
    struct BatchDraw {
        float distance;             // squared, to the batch's nearest placement
        std::size_t batch;          // in the view's list
        std::size_t firstInstance;  // in the instance buffer
    };

    void ClearFor(const RenderView& view, const RenderFrame& frame, bool first);
    std::size_t UploadInstances(const RenderView& view);
    void DrawShadows(const RenderView& view, const Matrix4x4& fitted, const GlShadowMap::Region& region);
    void DrawScene(const RenderView& view, const RenderFrame& frame, const Matrix4x4* lightViewProjection);
    void DrawSky(const RenderView& view, const RenderFrame& frame);
    void DrawParticles(const RenderView& view, const RenderFrame& frame);
    void DrawBatches(const RenderView& view, int& counter, Pass pass);
    void UseLitProgram(const Material* material);
    void SetViewUniforms(const GlProgram& program) const;
    void SetMaterial(const GlProgram& program, const Material& material);

    GlLitPrograms m_lit;
    LitUniforms m_litUniforms;
    std::vector<unsigned> m_litReady;  // programs given this view's uniforms
    unsigned m_litBound = 0;
    GlProgram m_depth;
    GlProgram m_sky;
    GlParticles m_particles;
    Settings m_settings;
    unsigned m_instanceBuffer = 0;
    std::size_t m_instanceCapacity = 0;  // bytes
    unsigned m_emptyVao = 0;
    GlMeshCache m_meshes;
    GlTextureCache m_textures;
    GlShadowMap m_shadowMap;
    GlShadowMap::Region m_shadowRegion;  // of the view being drawn
    std::vector<float> m_instanceData;
    std::vector<BatchDraw> m_drawOrder;  // this view's batches, nearest first
    int m_width = 1;
    int m_height = 1;
    Stats m_stats;
};

} // namespace engine
