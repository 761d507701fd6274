#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "FramePixelsAt.h"
#include "OffscreenGl.h"
#include "engine/backend/gl/GlFrame.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

namespace engine::testing {

// A real offscreen window with the GL renderer as the world's renderer, and helpers to put a
// camera, lights and boxes into the scene.
class GlSceneFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override
    {
        window = OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window) << "no offscreen OpenGL window";
        auto created = GlRenderer::Create([this](const std::string& path) -> std::shared_ptr<const Bitmap> {
            const auto it = bitmaps.find(path);
            return it == bitmaps.end() ? nullptr : it->second;
        });
        ASSERT_TRUE(created) << created.Error();
        renderer = static_cast<GlRenderer*>(&RenderSystem::UseRenderer(world, std::move(*created)));
        renderer->SetTargetSize(kWidth, kHeight);
        RenderSystem::Of(world).SetScreenSize(kWidth, kHeight);
        EXPECT_EQ(GlFrame::TakeError(), 0u) << "setting up raised an OpenGL error";
    }

    Camera& AddCamera(Vector3 position, Vector3 euler)
    {
        GameObject& o = GameObject::Create("Camera");
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }

    Light& AddSun(Vector3 euler, float intensity = 0.8f)
    {
        GameObject& o = GameObject::Create("Sun");
        o.GetTransform().SetEulerAngles(euler);
        Light& light = o.AddComponent<Light>();
        light.SetIntensity(intensity);
        return light;
    }

    MeshRenderer& AddMesh(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, Vector3 position,
                          Vector3 euler = {})
    {
        GameObject& o = GameObject::Create("Mesh");
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    // One frame of the world; the pixels as drawn, before any presenting.
    FramePixels Frame()
    {
        world.Tick();
        EXPECT_EQ(GlFrame::TakeError(), 0u) << "the frame raised an OpenGL error";
        return GlFrame::ReadPixels(kWidth, kHeight);
    }

    // Where a world point lands on the screen, in pixels from the top-left.
    static std::pair<int, int> ScreenPoint(const Camera& camera, Vector3 world)
    {
        const Vector3 v = camera.WorldToViewportPoint(world);
        return {static_cast<int>(v.x * kWidth), static_cast<int>((1.0f - v.y) * kHeight)};
    }

    // Declared first so the world (and the renderer it holds) goes while the context still exists.
    std::unique_ptr<SdlWindow> window;
    World world;
    GlRenderer* renderer = nullptr;
    std::map<std::string, std::shared_ptr<const Bitmap>> bitmaps;
};

} // namespace engine::testing
