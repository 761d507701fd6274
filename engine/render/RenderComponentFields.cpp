/*
 * Turns template fields into setter calls on mesh renderers, cameras and lights. The readers are
 * registered under their type names; each fills local values from the fields and calls a setter
 * only when a field behind it was given. Meshes and materials come from the current
 * PrimitiveLibrary, while a word that matches no known choice is reported through the
 * ComponentFields and leaves that property as it was.
 */
#include "engine/render/RenderComponentFields.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveLibrary.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

namespace {

void ReadMeshRenderer(MeshRenderer& renderer, ComponentFields& f)
{
    // Starts from the struct's own defaults, so a template that names only "mesh" still describes
    // a complete shape. The sizes have no effect unless "mesh" is present too.
    PrimitiveShape shape;
    const bool hasMesh = f.ReadOptional("mesh", shape.name);
    f.ReadOptional("size", shape.size);
    f.ReadOptional("radius", shape.radius);
    f.ReadOptional("height", shape.height);
    f.ReadOptional("segments", shape.segments);
    f.ReadOptional("rings", shape.rings);
    SurfaceLook look;
    // Any of these gives the renderer a material of its own look.
    bool hasLook = f.ReadOptional("color", look.color);
    // The read stands left of || on purpose: the other way round, a "color" already found would
    // short-circuit the call and "specular" would be skipped.
    hasLook = f.ReadOptional("specular", look.specular) || hasLook;
    hasLook = f.ReadOptional("shininess", look.shininess) || hasLook;
    hasLook = f.ReadOptional("rim", look.rim) || hasLook;
    PrimitiveLibrary& library = PrimitiveLibrary::Current();
    if (hasMesh) {
        if (auto mesh = library.MeshOf(shape))
            renderer.SetMesh(std::move(mesh));
        else
            f.ReportError("mesh", "names no primitive (Box, RoundedBox, Cylinder, Plane, Sphere): " + shape.name);
    }
    if (hasLook)
        renderer.SetMaterial(library.MaterialOf(look));
    bool castsShadows = renderer.CastsShadows();
    if (f.ReadOptional("castShadows", castsShadows))
        renderer.SetCastShadows(castsShadows);
}

void ReadCamera(Camera& camera, ComponentFields& f)
{
    float value = camera.FieldOfView();
    if (f.ReadOptional("fieldOfView", value))
        camera.SetFieldOfView(value);
    value = camera.MaxHorizontalFieldOfView();
    if (f.ReadOptional("maxHorizontalFieldOfView", value))
        camera.SetMaxHorizontalFieldOfView(value);
    // Both planes go through one setter, so the one not given is passed back at its current value:
    // with only "far": 500, the call is SetClipPlanes(current near, 500).
    float nearPlane = camera.NearClipPlane();
    float farPlane = camera.FarClipPlane();
    const bool hasNear = f.ReadOptional("near", nearPlane);
    // "far" is read first for the same short-circuit reason; `hasNear || ...` would ignore it
    // whenever "near" is given.
    if (f.ReadOptional("far", farPlane) || hasNear)
        camera.SetClipPlanes(nearPlane, farPlane);
    std::string clear;
    if (f.ReadOptional("clear", clear)) {
        if (clear == "sky")
            camera.SetClearMode(CameraClear::Sky);
        else if (clear == "color")
            camera.SetClearMode(CameraClear::SolidColor);
        else if (clear == "depth")
            camera.SetClearMode(CameraClear::DepthOnly);
        else
            f.ReportError("clear", "is none of sky, color, depth: " + clear);
    }
    Color color = camera.ClearColor();
    if (f.ReadOptional("clearColor", color))
        camera.SetClearColor(color);
    int depth = camera.Depth();
    if (f.ReadOptional("depth", depth))
        camera.SetDepth(depth);
}

void ReadLight(Light& light, ComponentFields& f)
{
    std::string kind;
    if (f.ReadOptional("kind", kind)) {
        if (kind == "directional")
            light.SetType(LightType::Directional);
        else if (kind == "ambient")
            light.SetType(LightType::Ambient);
        else
            f.ReportError("kind", "is neither directional nor ambient: " + kind);
    }
    Color color = light.GetColor();
    if (f.ReadOptional("color", color))
        light.SetColor(color);
    float intensity = light.Intensity();
    if (f.ReadOptional("intensity", intensity))
        light.SetIntensity(intensity);
}

} // namespace

void RegisterRenderComponents()
{
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer", ReadMeshRenderer);
    ComponentRegistry::Register<Camera>("Camera", ReadCamera);
    ComponentRegistry::Register<Light>("Light", ReadLight);
}

} // namespace engine
