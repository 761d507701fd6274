// Frames of the desktop session (SDL window, GL renderer, UI renderer) against a bare frame that
// only clears and swaps, in one run. The scene: a road with N soap pieces of one mesh in five
// materials, a sun with its shadow map, a camera as in a run, crumbs in flight (particles that
// live through the whole benchmark, simulated every frame), and a full window of UI (a
// background, a top bar, ten rows of buttons with icons and labels). Counters give the draw
// calls per frame, which must not grow with the piece or particle count. The cost of the
// particles is the difference between the runs with and without them; BM_SessionFrame/2000/0/0
// is the 3D pass alone.
//
//   xvfb-run -a -s "-screen 0 1080x1920x24" render_bench   (a real X window)
//   SDL_VIDEODRIVER=offscreen render_bench                  (no X server; same pixels)
// Without a display and without SDL_VIDEODRIVER it uses the offscreen driver.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopSession.h"
#include "app/InputRouter.h"
#include "engine/backend/gl/GlFrame.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr int kMaterials = 5;
constexpr int kPiecesAcross = 20;

void ChooseVideoDriver()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    if ((!driver || !*driver) && (!display || !*display))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// A window without vsync, so a frame costs what it draws; none (and the case skipped) when no
// window can be had.
std::unique_ptr<engine::SdlWindow> OpenWindow(benchmark::State& state)
{
    ChooseVideoDriver();
    engine::SdlWindow::Settings settings;
    settings.vsync = false;
    auto window = engine::SdlWindow::Open(settings);
    if (!window) {
        state.SkipWithError(("no window: " + window.Error()).c_str());
        return nullptr;
    }
    return std::move(*window);
}

void BuildRoad(int pieces)
{
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 5.8f, -6});
    camera.GetTransform().SetEulerAngles({25, 0, 0});
    camera.AddComponent<engine::Camera>();
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<engine::Light>();

    auto road = std::make_shared<engine::Material>(Color{0.6f, 0.6f, 0.65f, 1}, "road");
    GameObject::Create("Road").AddComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(engine::Primitives::Plane(8, 400)), road);
    auto mesh = std::make_shared<const engine::Mesh>(engine::Primitives::Box({0.3f, 0.3f, 0.3f}));
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int m = 0; m < kMaterials; ++m)
        materials.push_back(std::make_shared<engine::Material>(
            Color{0.9f, 0.3f + 0.12f * static_cast<float>(m), 0.8f - 0.15f * static_cast<float>(m), 1}));
    // Rows of pieces down the road; more pieces make the rows denser, not the road longer.
    const int rows = (pieces + kPiecesAcross - 1) / kPiecesAcross;
    const float rowSpacing = 80.0f / static_cast<float>(rows);
    for (int i = 0; i < pieces; ++i) {
        GameObject& piece = GameObject::Create("piece");
        piece.GetTransform().SetPosition({static_cast<float>(i % kPiecesAcross) * 0.35f - 3.3f, 0.15f,
                                          2.0f + static_cast<float>(i / kPiecesAcross) * rowSpacing});
        piece.AddComponent<engine::MeshRenderer>(mesh, materials[static_cast<std::size_t>(i % kMaterials)]);
    }
}

// Crumbs hanging over the road in small puffs, turning over; they never die during the run.
void BuildCrumbs(int count)
{
    if (count <= 0)
        return;
    auto& particles = GameObject::Create("Crumbs").AddComponent<engine::ParticleSystem>();
    particles.SetCapacity(count);
    particles.SetGravity({});
    constexpr int kPerPuff = 10;
    for (int emitted = 0, puff = 0; emitted < count; emitted += kPerPuff, ++puff) {
        engine::ParticleBurst burst;
        burst.count = std::min(kPerPuff, count - emitted);
        burst.position = {static_cast<float>(puff % 5) * 1.2f - 2.4f, 0.8f, 2.0f + static_cast<float>(puff / 5) * 2.0f};
        burst.color = {0.95f, 0.75f, 0.85f, 1};
        burst.colorJitter = 0.05f;
        burst.spread = 0.3f;
        burst.size = 0.08f;
        burst.lifetime = 1e6f;
        burst.flip = 4.0f;
        particles.Emit(burst);
    }
}

GameObject& UiElement(GameObject& parent, Vector2 anchor, Vector2 size, Vector2 position)
{
    GameObject& o = GameObject::Create("ui");
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    o.AddComponent<engine::RectTransform>().SetFixed(anchor, size);
    o.GetTransform().SetLocalPosition({position.x, position.y, 0});
    return o;
}

void Label(GameObject& parent, const std::string& text, float size)
{
    GameObject& o = GameObject::Create("label");
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    o.AddComponent<engine::RectTransform>().SetStretch();
    auto& t = o.AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(engine::TextAnchor::MiddleCenter);
}

// A window that covers the screen, as the game's menus do.
void BuildWindow()
{
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    GameObject& background = GameObject::Create("background");
    background.GetTransform().SetParent(&canvas.GetTransform(), false);
    background.AddComponent<engine::RectTransform>().SetStretch();
    background.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.35f});
    GameObject& bar = UiElement(canvas, {0.5f, 1}, {1080, 160}, {0, -80});
    bar.AddComponent<engine::Image>().SetColor({0.1f, 0.2f, 0.4f, 0.9f});
    Label(bar, "Level 12   Gold 1440", 56);
    for (int row = 0; row < 10; ++row) {
        GameObject& button = UiElement(canvas, {0.5f, 1}, {860, 130}, {60, -300 - 150 * static_cast<float>(row)});
        button.AddComponent<engine::Image>().SetColor({1, 0.8f, 0.2f, 1});
        Label(button, "Task " + std::to_string(row + 1) + ": cut 200 pieces", 44);
        GameObject& icon = UiElement(canvas, {0.5f, 1}, {110, 110}, {-440, -300 - 150 * static_cast<float>(row)});
        icon.AddComponent<engine::Image>().SetColor({0.3f, 0.9f, 0.5f, 1});
    }
}

// First, so its window is the process's first: on Xvfb, reopening SDL's X11 video right after a
// session's window closed has now and then failed to find the display.
void BM_BareFrame(benchmark::State& state)
{
    const auto window = OpenWindow(state);
    if (!window)
        return;
    for (auto _ : state) {
        engine::GlFrame::Begin(window->DrawableWidth(), window->DrawableHeight(), {0.5f, 0.7f, 0.9f, 1});
        window->Present();
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The particles' own cost: a frame of the 3D renderer with nothing but N crumbs in view (and the
// sky behind them), simulated, handed over and drawn to the end (a one-pixel read waits for it).
void BM_ParticleFrame(benchmark::State& state)
{
    engine::World world;
    const auto window = OpenWindow(state);
    if (!window)
        return;
    auto renderer = engine::GlRenderer::Create([](const std::string&) { return nullptr; });
    if (!renderer) {
        state.SkipWithError(renderer.Error().c_str());
        return;
    }
    (*renderer)->SetTargetSize(window->DrawableWidth(), window->DrawableHeight());
    engine::RenderSystem::Of(world).SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
    BuildCrumbs(static_cast<int>(state.range(0)));
    GameObject& camera = GameObject::Create("Main Camera");
    camera.GetTransform().SetPosition({0, 5.8f, -6});
    camera.GetTransform().SetEulerAngles({25, 0, 0});
    const auto& eye = camera.AddComponent<engine::Camera>();
    auto* particles = world.FindObjectOfType<engine::ParticleSystem>();
    engine::RenderFrame frame;
    frame.views.push_back({&eye, eye.ViewMatrix(), eye.ProjectionMatrix(), camera.GetTransform().Position(),
                           engine::CameraClear::Sky, {}, {}});
    frame.ambient = {0.5f, 0.5f, 0.5f, 1};
    for (auto _ : state) {
        frame.particles.clear();
        if (particles) {
            particles->Simulate(1.0f / 60.0f);
            particles->AppendQuads(frame.particles);
        }
        (*renderer)->Render(frame);
        benchmark::DoNotOptimize(engine::GlFrame::ReadPixels(1, 1));
    }
    state.counters["draw_calls"] = (*renderer)->LastFrame().drawCalls;
    state.counters["particles"] = (*renderer)->LastFrame().particles;
}
BENCHMARK(BM_ParticleFrame)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SessionFrame(benchmark::State& state)
{
    ChooseVideoDriver();
    engine::World world;
    app::InputRouter input(world, [](engine::Instant) {});
    auto session = app::DesktopSession::Open(world, input);
    if (!session) {
        state.SkipWithError(("no window: " + session.Error()).c_str());
        return;
    }
    BuildRoad(static_cast<int>(state.range(0)));
    BuildCrumbs(static_cast<int>(state.range(1)));
    if (state.range(2) != 0)
        BuildWindow();
    for (int i = 0; i < 3; ++i)  // uploads and the first layout
        (*session)->Frame();
    for (auto _ : state)
        (*session)->Frame();
    const auto* renderer = dynamic_cast<const engine::GlRenderer*>(world.Services().Get<engine::Renderer>());
    state.counters["draw_calls"] = (*session)->LastSceneDrawCalls() + (*session)->LastUiDrawCalls();
    state.counters["draw_calls_3d"] = (*session)->LastSceneDrawCalls();
    state.counters["draw_calls_ui"] = (*session)->LastUiDrawCalls();
    state.counters["instances"] = renderer ? renderer->LastFrame().instances : 0;
    state.counters["particles"] = renderer ? renderer->LastFrame().particles : 0;
}
// Pieces, particles, whether the full window of UI is shown. Without pieces the particles' own
// cost stands out from a smaller frame; without the window the 3D pass stands alone (the case to
// hold against another engine drawing the same scene).
BENCHMARK(BM_SessionFrame)
    ->Args({0, 0, 1})
    ->Args({0, 500, 1})
    ->Args({500, 0, 1})
    ->Args({2000, 0, 1})
    ->Args({2000, 500, 1})
    ->Args({8000, 0, 1})
    ->Args({2000, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
