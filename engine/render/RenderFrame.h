#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

// One instanced draw: every visible renderer of a view that shares this mesh and material.
// Shared pointers, so a renderer may keep weak ones to free its GPU copies once a mesh is gone.
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    std::vector<Matrix4x4> instances;          // local-to-world matrices
    std::vector<const MeshRenderer*> renderers;  // in the same order as `instances`
    bool castsShadows = true;
};

// What one camera draws.
struct RenderView {
    const Camera* camera = nullptr;
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 cameraPosition;
    CameraClear clear = CameraClear::Sky;
    Color clearColor;
    // In the order their first renderer was met, so equal keys of consecutive frames stay in place.
    std::vector<DrawBatch> batches;
};

struct DirectionalLight {
    Vector3 direction;  // the way the light travels, normalised
    Color color;
    float intensity = 1.0f;
};

// The sky gradient drawn behind cameras that clear to the sky.
struct Sky {
    Color top{0.35f, 0.62f, 0.92f, 1.0f};
    Color horizon{0.85f, 0.92f, 0.98f, 1.0f};
};

// One particle as drawn: a square of `size` metres facing the screen, narrowed to `squash` of
// its width (a flake turning over) and then turned by `spin` radians in the screen plane.
struct ParticleQuad {
    Vector3 position;
    float size = 0.0f;
    Color color;
    float squash = 1.0f;
    float spin = 0.0f;
};

// Everything a renderer needs to draw one frame; views in camera depth order.
struct RenderFrame {
    std::uint64_t frame = 0;
    std::vector<RenderView> views;
    std::vector<DirectionalLight> lights;
    Color ambient;
    Sky sky;
    // Every live particle, drawn in each view after its solid surfaces.
    std::vector<ParticleQuad> particles;
};

} // namespace engine
