/*
 * Draws a frame view by view: matrices are uploaded and batches ordered, then come the shadow map,
 * the clear, the lit scene, the sky and the particles. UploadInstances leaves a draw order and an
 * instance buffer that both the shadow and the scene pass walk, so it runs first for each view.
 * The lit pass picks a shader variant per material and sends the view's values to each program
 * once. Every step acts on the current OpenGL context, and the caches are swept after the last
 * view.
 */
#include "engine/backend/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "engine/backend/gl/GlApi.h"

#include "engine/backend/gl/GlSceneShaders.h"
#include "engine/render/ViewVolume.h"

namespace engine {
namespace {

constexpr std::size_t kMatrixFloats = 16;
constexpr GLint kShadowUnit = GlLitPrograms::kShadowUnit;

unsigned MakeBuffer()
{
    GLuint id = 0;
    glGenBuffers(1, &id);
    return id;
}

void SetMatrix(const GlProgram& program, const char* name, const Matrix4x4& m)
{
    glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, m.Data());
}

void SetVector(const GlProgram& program, const char* name, Vector3 v)
{
    glUniform3f(program.Uniform(name), v.x, v.y, v.z);
}

void SetColor(const GlProgram& program, const char* name, Color c)
{
    glUniform3f(program.Uniform(name), c.r, c.g, c.b);
}

// The sky's own program and the lit programs both include the sky function, so both take its
// colours from here.
void SetSkyUniforms(const GlProgram& program, const Sky& sky)
{
    SetColor(program, "uSkyTop", sky.top);
    SetColor(program, "uSkyHorizon", sky.horizon);
}

// Where in the light's clip space lies what the camera sees of the batches: every lit surface
// takes shadows.
Bounds SeenReceivers(const RenderView& view, const Matrix4x4& viewProjection, const Matrix4x4& light)
{
    const ViewVolume volume(viewProjection);
    Bounds seen;
    for (const DrawBatch& batch : view.batches) {
        // DrawBatches skips such a batch too, so it receives no shadow.
        if (!batch.mesh)
            continue;
        // One box around all placements of the batch, so widely scattered ones count the space
        // between them as well.
        Bounds placed;
        for (const Matrix4x4& m : batch.instances)
            placed.Encapsulate(batch.mesh->GetBounds().Transformed(m));
        seen.Encapsulate(volume.OverlapIn(placed, light));
    }
    return seen;
}

} // namespace

// Stops at the first shader that does not build; the programs already made are deleted as their
// results go out of scope.
Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(GlTextureCache::Source textures, Settings settings)
{
    using R = Result<std::unique_ptr<GlRenderer>>;
    using namespace GlSceneShaders;
    auto lit = GlLitPrograms::Create();
    if (!lit)
        return R::Failure("lit shader: " + lit.Error());
    auto depth = GlProgram::Build(kDepthVertex, kDepthFragment);
    if (!depth)
        return R::Failure("depth shader: " + depth.Error());
    auto sky = GlProgram::Build(kSkyVertex, std::string(kSkyFragmentHead) + kSkyFunction + kSkyFragmentBody);
    if (!sky)
        return R::Failure("sky shader: " + sky.Error());
    auto particles = GlParticles::Create();
    if (!particles)
        return R::Failure(particles.Error());
    // A request for 8192 gives a map of 4096, one for 100 gives 256.
    settings.shadowMapSize = std::clamp(settings.shadowMapSize, 256, 4096);
    return std::make_unique<GlRenderer>(PrivateTag{}, std::move(*lit), std::move(*depth), std::move(*sky),
                                        std::move(*particles), std::move(textures), settings);
}

// m_meshes takes the instance buffer's id while the members are being initialised, so
// m_instanceBuffer has to be declared before it.
GlRenderer::GlRenderer(PrivateTag, GlLitPrograms lit, GlProgram depth, GlProgram sky, GlParticles particles,
                       GlTextureCache::Source textures, Settings settings)
    : m_lit(std::move(lit)),
      m_depth(std::move(depth)),
      m_sky(std::move(sky)),
      m_particles(std::move(particles)),
      m_settings(settings),
      m_instanceBuffer(MakeBuffer()),
      m_meshes(m_instanceBuffer),
      m_textures(std::move(textures)),
      m_shadowMap(settings.shadowMapSize)
{
    // Core OpenGL draws nothing without a vertex array bound, even when no attribute is read;
    // DrawSky uses this one.
    glGenVertexArrays(1, &m_emptyVao);
    // Until told otherwise, draw over the whole surface the context was made for.
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    SetTargetSize(viewport[2], viewport[3]);
}

GlRenderer::~GlRenderer()
{
    glDeleteVertexArrays(1, &m_emptyVao);
    glDeleteBuffers(1, &m_instanceBuffer);
}

// At least one pixel each way, so a minimised window does not give a zero size.
void GlRenderer::SetTargetSize(int width, int height)
{
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
}

void GlRenderer::SetFog(float start, float end)
{
    m_settings.fogStart = start;
    // Keeps the range from running backwards: start 50 and end 20 become 50 and 50.
    m_settings.fogEnd = std::max(end, start);
}

void GlRenderer::Render(const RenderFrame& frame)
{
    m_stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_width, m_height);
    if (frame.views.empty()) {
        // Nothing looks at the scene: the UI goes over the horizon's colour.
        glDepthMask(GL_TRUE);
        glClearColor(frame.sky.horizon.r, frame.sky.horizon.g, frame.sky.horizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t v = 0; v < frame.views.size(); ++v) {
        const RenderView& view = frame.views[v];
        // Must precede both passes below, which read the draw order and matrices it leaves; the
        // next view overwrites them.
        UploadInstances(view);
        std::optional<Matrix4x4> lightViewProjection;
        // Only the first light casts shadows.
        if (!frame.lights.empty() && !view.batches.empty()) {
            const Matrix4x4 viewProjection = view.projection * view.view;
            const int size = m_shadowMap.Size();
            // The fit covers the camera's view up to the shadow distance; the region then narrows
            // the drawing to the part that visible surfaces look up.
            const Matrix4x4 fitted = GlShadowMap::Fit(viewProjection, view.projection, frame.lights.front().direction,
                                                      m_settings.shadowDistance, m_settings.shadowCasterReach, size);
            const GlShadowMap::Region region =
                GlShadowMap::Cover(SeenReceivers(view, viewProjection, fitted), size);
            // With an empty region the matrix stays unset, and DrawScene then picks variants
            // without shadows.
            if (!region.IsEmpty()) {
                lightViewProjection = fitted;
                m_shadowRegion = region;
                DrawShadows(view, fitted, region);
            }
        }
        // The shadow pass draws into its own target, so the screen and its viewport are set again.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_width, m_height);
        ClearFor(view, frame, v == 0);
        DrawScene(view, frame, lightViewProjection ? &*lightViewProjection : nullptr);
        if (view.clear == CameraClear::Sky)
            DrawSky(view, frame);
        // Particles write no depth, so a sky drawn after them would paint over them.
        DrawParticles(view, frame);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Waits until all views are drawn, as they share the uploaded copies.
    m_meshes.Sweep();
    m_textures.Sweep();
}

void GlRenderer::ClearFor(const RenderView& view, const RenderFrame& frame, bool first)
{
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    // Depth is cleared for every view. A later view with neither a solid colour nor a sky clears
    // nothing more, so it is drawn over the colours of the views before it.
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    Color color = frame.sky.horizon;
    if (view.clear == CameraClear::SolidColor) {
        color = view.clearColor;
        mask |= GL_COLOR_BUFFER_BIT;
    } else if (first && view.clear != CameraClear::Sky) {
        // The first view leaves no earlier frame showing through. A sky needs no colour clear:
        // it is drawn over every pixel the scene leaves, and clearing is a full-screen write.
        mask |= GL_COLOR_BUFFER_BIT;
    }
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(mask);
}

// Packs the matrices of all batches end to end in batch order and notes where each batch starts.
// Returns the number of bytes uploaded.
std::size_t GlRenderer::UploadInstances(const RenderView& view)
{
    m_instanceData.clear();
    m_drawOrder.clear();
    for (std::size_t b = 0; b < view.batches.size(); ++b) {
        const DrawBatch& batch = view.batches[b];
        // Nearest first, judged by the closest placement: what is in front then hides what is
        // behind it before that is shaded (the road, far off by its centre, comes last).
        float nearest = std::numeric_limits<float>::max();
        for (const Matrix4x4& m : batch.instances) {
            // The placement is the matrix's translation column. Squared distances order the same
            // way as distances and save the root.
            const Vector3 offset = Vector3{m.At(0, 3), m.At(1, 3), m.At(2, 3)} - view.cameraPosition;
            nearest = std::min(nearest, Vector3::Dot(offset, offset));
        }
        // The start is taken before the batch's own matrices are added: after a batch of 3
        // placements the data holds 48 floats, so the next starts at matrix 3. A batch without
        // placements keeps the largest distance and sorts last.
        m_drawOrder.push_back({nearest, b, m_instanceData.size() / kMatrixFloats});
        for (const Matrix4x4& m : batch.instances)
            m_instanceData.insert(m_instanceData.end(), m.m.begin(), m.m.end());
    }
    // Only the draw records move; the matrices stay put, and each record still carries its batch
    // index and first matrix. Equal distances keep their batch order.
    std::stable_sort(m_drawOrder.begin(), m_drawOrder.end(),
                     [](const BatchDraw& a, const BatchDraw& b) { return a.distance < b.distance; });
    const std::size_t bytes = m_instanceData.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    if (bytes > m_instanceCapacity) {
        // At least doubling keeps reallocations rare: with room for 10 matrices (640 bytes), a
        // need for 11 (704) reserves 1280.
        m_instanceCapacity = std::max(bytes, m_instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else if (bytes > 0) {
        // Orphan last frame's storage so the driver need not wait for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_instanceData.data());
    return bytes;
}

// Draws the view's batches in the order UploadInstances left, one instanced call each, and adds
// the calls really made to the counter. The shadow pass relies on its caller having bound the
// depth program; the scene pass chooses a program per batch.
void GlRenderer::DrawBatches(const RenderView& view, int& counter, Pass pass)
{
    for (const BatchDraw& draw : m_drawOrder) {
        const DrawBatch& batch = view.batches[draw.batch];
        const std::size_t count = batch.instances.size();
        if (count == 0 || !batch.mesh || batch.mesh->Indices().empty() ||
            (pass == Pass::Shadow && !batch.castsShadows))
            continue;
        const GlMesh& mesh = m_meshes.Get(batch.mesh);
        if (pass == Pass::Scene)
            UseLitProgram(batch.material.get());
        // Binds the vertex array as well, and with it the index buffer that the null offset below
        // refers to.
        m_meshes.PointInstances(mesh, draw.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        ++counter;
    }
}

void GlRenderer::DrawShadows(const RenderView& view, const Matrix4x4& fitted, const GlShadowMap::Region& region)
{
    m_shadowMap.BeginPass(region);
    // The matrix is narrowed to the region for drawing, while the lit shaders get the whole fit
    // and a window to look through.
    const Matrix4x4 lightViewProjection = m_shadowMap.RegionProjection(fitted, region);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides cast, so open meshes (a plane overhead) still shadow what is below.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so a lit
    // surface does not shadow itself through rounding.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(m_depth.Id());
    SetMatrix(m_depth, "uLightViewProjection", lightViewProjection);
    int calls = 0;
    DrawBatches(view, calls, Pass::Shadow);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Shadow calls count twice over: on their own and within the total.
    m_stats.shadowDrawCalls += calls;
    m_stats.drawCalls += calls;
}

void GlRenderer::DrawScene(const RenderView& view, const RenderFrame& frame, const Matrix4x4* lightViewProjection)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the mesh convention: clockwise front faces

    LitUniforms& u = m_litUniforms;
    u = {};
    u.viewProjection = view.projection * view.view;
    u.cameraPosition = view.cameraPosition;
    u.ambient = frame.ambient;
    u.sky = frame.sky;
    // Lights past the fourth are left out, in the frame's order.
    u.lights = std::min<int>(static_cast<int>(frame.lights.size()), LitVariant::kMaxLights);
    for (int i = 0; i < u.lights; ++i) {
        const DirectionalLight& light = frame.lights[static_cast<std::size_t>(i)];
        const Vector3 d = light.direction.Normalized();
        const Color c = light.color * light.intensity;
        // Relies on a Vector3 being laid out as three floats in a row. Light 2 fills elements 6 to
        // 8.
        std::memcpy(&u.directions[i * 3], &d, sizeof(float) * 3);
        u.colors[i * 3] = c.r;
        u.colors[i * 3 + 1] = c.g;
        u.colors[i * 3 + 2] = c.b;
    }
    // Points at the matrix held by Render, so it is good only while this view is being drawn.
    u.lightViewProjection = lightViewProjection;
    // A new view brings a new camera, so no program counts as ready until SetViewUniforms has run
    // on it again.
    m_litReady.clear();
    // No program has id 0, so the first batch always binds its own, whatever the shadow pass left
    // in use.
    m_litBound = 0;

    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap.Texture());
    // Back to unit 0, where material textures are bound.
    glActiveTexture(GL_TEXTURE0);
    DrawBatches(view, m_stats.drawCalls, Pass::Scene);
    // Counts what the view holds, including batches that were skipped while drawing.
    for (const DrawBatch& batch : view.batches) {
        ++m_stats.batches;
        m_stats.instances += static_cast<int>(batch.instances.size());
    }
}

// Picks the smallest variant that serves the material and makes it current. Without a material,
// the texture, specular and rim switches stay off.
void GlRenderer::UseLitProgram(const Material* material)
{
    LitVariant variant;
    variant.lights = m_litUniforms.lights;
    variant.shadowed = m_litUniforms.lightViewProjection != nullptr && variant.lights > 0;
    if (material) {
        variant.textured = material->HasTexture();
        variant.specular = material->Specular() > 0.0f;
        variant.rim = material->Rim() > 0.0f;
    }
    const GlProgram& program = m_lit.Get(variant);
    // Compares ids, not variants, so variants that fell back to the fullest program do not cause a
    // rebind.
    if (program.Id() != m_litBound) {
        glUseProgram(program.Id());
        m_litBound = program.Id();
        // Uniform values stay with their program, so returning to one already used in this view
        // needs only the bind.
        if (std::find(m_litReady.begin(), m_litReady.end(), program.Id()) == m_litReady.end()) {
            SetViewUniforms(program);
            m_litReady.push_back(program.Id());
        }
    }
    // Sent for every batch, as the program still holds the previous batch's material.
    if (material)
        SetMaterial(program, *material);
}

// The program must already be in use, since glUniform calls write to the current one.
void GlRenderer::SetViewUniforms(const GlProgram& program) const
{
    const LitUniforms& u = m_litUniforms;
    SetMatrix(program, "uViewProjection", u.viewProjection);
    SetVector(program, "uCameraPosition", u.cameraPosition);
    SetColor(program, "uAmbient", u.ambient);
    SetSkyUniforms(program, u.sky);
    glUniform2f(program.Uniform("uFog"), m_settings.fogStart, m_settings.fogEnd);
    glUniform3fv(program.Uniform("uLightDirection"), LitVariant::kMaxLights, u.directions);
    glUniform3fv(program.Uniform("uLightColor"), LitVariant::kMaxLights, u.colors);
    // Everything below serves shadow lookups only.
    if (!u.lightViewProjection)
        return;
    const Matrix4x4& light = *u.lightViewProjection;
    SetMatrix(program, "uLightViewProjection", light);
    const float texel = 1.0f / static_cast<float>(m_shadowMap.Size());
    // The step between texels comes from the texture's real width and height, which are asked for
    // apart from the map's nominal size.
    glUniform2f(program.Uniform("uShadowTexel"), 1.0f / static_cast<float>(m_shadowMap.TextureWidth()),
                1.0f / static_cast<float>(m_shadowMap.TextureHeight()));
    const GlShadowMap::Window window = m_shadowMap.WindowFor(m_shadowRegion);
    glUniform4f(program.Uniform("uShadowWindow"), window.scaleX, window.scaleY, window.offsetX, window.offsetY);
    glUniform1f(program.Uniform("uShadowFade"), 0.8f);
    // The map spans 2 / |row 0| metres across; offset lookups by about one and a half texels.
    const float rowLength = std::hypot(light.At(0, 0), light.At(0, 1), light.At(0, 2));
    // With a row length of 0.02 the map spans 100 metres; at size 2048 a texel is about 0.049
    // metres and the offset about 0.073.
    const float metresPerTexel = 2.0f / std::max(rowLength, 1e-6f) * texel;
    glUniform1f(program.Uniform("uNormalOffset"), 1.5f * metresPerTexel);
}

void GlRenderer::SetMaterial(const GlProgram& program, const Material& material)
{
    const Color c = material.GetColor();
    glUniform4f(program.Uniform("uColor"), c.r, c.g, c.b, c.a);
    // A variant built without one of these has no such uniform, and setting it does nothing.
    glUniform1f(program.Uniform("uSpecular"), material.Specular());
    glUniform1f(program.Uniform("uShininess"), material.Shininess());
    glUniform1f(program.Uniform("uRim"), material.Rim());
    if (material.HasTexture()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_textures.For(material));
    }
}

void GlRenderer::DrawParticles(const RenderView& view, const RenderFrame& frame)
{
    // Small flakes need no shading of their own: the sky's light and most of the sun's.
    Color light = frame.ambient;
    if (!frame.lights.empty()) {
        const DirectionalLight& sun = frame.lights.front();
        // An ambient of 0.3 and a white sun of intensity 1 give 0.9 per channel. Without lights,
        // only the ambient remains.
        const Color c = sun.color * (sun.intensity * 0.6f);
        light = {light.r + c.r, light.g + c.g, light.b + c.b, 1.0f};
    }
    // The height lets far particles keep at least one pixel.
    m_stats.drawCalls += m_particles.Draw(view, frame.particles, light, m_height);
    m_stats.particles += static_cast<int>(frame.particles.size());
}

// Comes after the scene so that the depth test drops sky pixels behind surfaces already drawn, and
// writes no depth of its own.
void GlRenderer::DrawSky(const RenderView& view, const RenderFrame& frame)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_sky.Id());
    // Lets the shader go back from screen positions to directions in the world.
    SetMatrix(m_sky, "uInverseViewProjection", (view.projection * view.view).Inverse());
    SetVector(m_sky, "uCameraPosition", view.cameraPosition);
    SetSkyUniforms(m_sky, frame.sky);
    glBindVertexArray(m_emptyVao);
    // No buffer feeds these three vertices; the vertex shader has to place them itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.drawCalls;
    glDepthMask(GL_TRUE);
}

} // namespace engine
