#include "app/DesktopSession.h"

#include "app/InputRouter.h"
#include "app/RecordedInput.h"
#include "app/WindowReadAhead.h"

#include "engine/backend/gl/GlFrame.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/gl/GlUiRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/stb/StbImageCodec.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ControlInput.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Resources.h"
#include "engine/storage/ImageCodec.h"
#include "engine/storage/SafeFile.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiBatcher.h"

namespace app {
namespace {

#ifndef __EMSCRIPTEN__
// How long a minimised window sleeps between looks at its events.
constexpr int kMinimisedWaitMs = 250;
#endif

// Textures by resource path ("Atlas/ui", a material's texture), from the world's resources.
engine::GlTextureCache::Source ResourceTextures(engine::World& world)
{
    return [&world](const std::string& path) -> std::shared_ptr<const engine::Bitmap> {
        engine::Resources* resources = world.Services().Get<engine::Resources>();
        return resources ? resources->Load<engine::Bitmap>(path) : nullptr;
    };
}

} // namespace

engine::Result<std::unique_ptr<DesktopSession>> DesktopSession::Open(engine::World& world, InputRouter& input,
                                                                     const WindowChoice& choice)
{
    using R = engine::Result<std::unique_ptr<DesktopSession>>;
    engine::SdlWindow::Settings settings;
    settings.placement = choice.remembered;
    settings.fullscreen = choice.fullscreen || (choice.remembered && choice.remembered->fullscreen);
    if (choice.size) {
        // A size asked for is a window of that size, at the remembered place if there is one.
        settings.width = choice.size->width;
        settings.height = choice.size->height;
        if (settings.placement) {
            settings.placement->width = choice.size->width;
            settings.placement->height = choice.size->height;
        }
        settings.fullscreen = choice.fullscreen;
    }
    WindowReadAhead readAhead(world, choice.glyphCache);
    auto window = engine::SdlWindow::Open(settings);
    if (!window)
        return R::Failure(window.Error());
    auto ui = engine::GlUiRenderer::Create(ResourceTextures(world));
    if (!ui)
        return R::Failure(ui.Error());
    auto scene = engine::GlRenderer::Create(ResourceTextures(world));
    if (!scene)
        return R::Failure(scene.Error());
    const engine::TrueTypeFont* lettering = readAhead.Finish(world);
    auto session = std::make_unique<DesktopSession>(PrivateTag{}, world, input, std::move(*window), std::move(*ui),
                                                    std::move(*scene));
    if (lettering && choice.glyphCache)
        session->m_glyphCache.emplace(*choice.glyphCache, *lettering);
    return session;
}

DesktopSession::DesktopSession(PrivateTag, engine::World& world, InputRouter& input,
                               std::unique_ptr<engine::SdlWindow> window, std::unique_ptr<engine::GlUiRenderer> ui,
                               std::unique_ptr<engine::GlRenderer> scene)
    : m_world(world),
      m_input(input),
      m_window(std::move(window)),
      m_ui(std::move(ui)),
      m_overlay(world),
      m_pacer(m_window->RefreshRate(), m_window->Vsync())
{
    // The render system's stage hook comes before ours, so the 3D view is drawn under the UI.
    m_scene = static_cast<engine::GlRenderer*>(&engine::RenderSystem::UseRenderer(m_world, std::move(scene)));
    OnResize(m_window->DrawableWidth(), m_window->DrawableHeight());
    m_ui->SetFont(m_world.Services().Get<engine::Font>());
    m_renderHook = m_world.AddStageHook(engine::FrameStage::Render, [this] { Draw(); });
}

DesktopSession::~DesktopSession()
{
    if (m_glyphCache)
        m_glyphCache->Save();
    m_world.RemoveStageHook(m_renderHook);
    // The GL renderer must go while its context still exists.
    engine::RenderSystem::UseRenderer(m_world, std::make_unique<engine::NullRenderer>());
}

engine::Task<> DesktopSession::Run()
{
    bool open = true;
    while (open) {
        open = m_window->PumpEvents(*this);
#ifndef __EMSCRIPTEN__  // a hidden page gets no frames at all (its focus loss pauses a run first)
        // Minimised: one more frame for what came in (the focus loss pauses a run), then sleep
        // until the window has something to say.
        if (m_window->Minimised() && !m_inputWaiting) {
            m_window->WaitForEvent(kMinimisedWaitMs);
            continue;
        }
#endif
        Step();
        co_await engine::HandBack{};
    }
    engine::Log::Info("The window was closed");
}

bool DesktopSession::Frame()
{
    const bool open = m_window->PumpEvents(*this);
    Step();
    return open;
}

void DesktopSession::Step()
{
    m_inputWaiting = false;
    // Some displays change the size without saying so (fullscreen without a window manager).
    if (m_window->DrawableWidth() != m_width || m_window->DrawableHeight() != m_height)
        OnResize(m_window->DrawableWidth(), m_window->DrawableHeight());
    m_world.Tick();
    m_window->Present();
    if (m_paced)
        m_pacer.FrameShown();
}

void DesktopSession::Draw()
{
    // The renderer has cleared the frame and drawn the 3D view; the UI goes over it.
    const int width = m_window->DrawableWidth();
    const int height = m_window->DrawableHeight();
    UpdateOverlay();
    engine::BuildUiDrawList(m_world, m_drawList);
    m_ui->Draw(m_drawList, width, height);
    if (m_screenshotPath)
        CaptureScreenshot(width, height);
}

void DesktopSession::UpdateOverlay()
{
    DebugOverlay::Figures figures;
    figures.drawCalls3d = m_scene->LastFrame().drawCalls;
    figures.drawCallsUi = m_ui->LastDrawCalls();
    figures.instances = m_scene->LastFrame().instances;
    if (const auto* physics = m_world.Services().Get<engine::PhysicsWorld>())
        figures.physicsBodies = physics->BodyCount();
    m_overlay.Update(figures);
}

int DesktopSession::LastSceneDrawCalls() const
{
    return m_scene->LastFrame().drawCalls;
}

int DesktopSession::LastUiDrawCalls() const
{
    return m_ui->LastDrawCalls();
}

engine::Result<std::size_t> DesktopSession::Screenshot(const std::filesystem::path& path)
{
    m_screenshotPath = path;
    m_screenshotResult.reset();
    Frame();
    m_screenshotPath.reset();
    if (!m_screenshotResult)
        return engine::Result<std::size_t>::Failure("no frame was drawn");
    return *std::exchange(m_screenshotResult, std::nullopt);
}

void DesktopSession::CaptureScreenshot(int width, int height)
{
    // Read before the frame is shown: after the swap the back buffer's contents are undefined.
    engine::FramePixels pixels = engine::GlFrame::ReadPixels(width, height);
    const engine::Bitmap image(pixels.width, pixels.height, std::move(pixels.rgba));
    const engine::StbImageCodec fallback;
    const engine::ImageCodec* codec = m_world.Services().Get<engine::ImageCodec>();
    const auto png = (codec ? *codec : static_cast<const engine::ImageCodec&>(fallback)).Encode(image, engine::ImageFormat::Png);
    if (!png)
        m_screenshotResult = engine::Result<std::size_t>::Failure(png.Error());
    else
        m_screenshotResult = engine::SafeFile::WriteAtomically(*m_screenshotPath, *png);
    m_screenshotPath.reset();
}

void DesktopSession::Deliver(const RecordedInput& input)
{
    if (m_windowInput)
        m_input.Deliver(input);
}

void DesktopSession::OnPointerDown(engine::Vector2 position)
{
    m_inputWaiting = true;
    Deliver(RecordedInput::Pointer(RecordedInput::Kind::Down, position));
}

void DesktopSession::OnPointerUp(engine::Vector2 position)
{
    m_inputWaiting = true;
    Deliver(RecordedInput::Pointer(RecordedInput::Kind::Up, position));
}

void DesktopSession::OnPointerMove(engine::Vector2 position)
{
    Deliver(RecordedInput::Pointer(RecordedInput::Kind::Move, position));
}

// Every key goes to the game's control input; the overlay and fullscreen keys are the desktop's
// own and act at once.
void DesktopSession::OnKey(const std::string& key, bool down)
{
    m_inputWaiting = true;
    Deliver(RecordedInput::Key(key, down));
    if (key == "Left Alt" || key == "Right Alt")
        m_altHeld = down;
    if (!down)
        return;
    if (key == "F3")
        m_overlay.Toggle();
    else if (key == "F11" || (m_altHeld && (key == "Return" || key == "Keypad Enter")))
        ToggleFullscreen();
}

void DesktopSession::OnPadButton(const std::string& button, bool down)
{
    m_inputWaiting = true;
    Deliver(RecordedInput::Pad(button, down));
}

void DesktopSession::OnPadRemoved()
{
    m_inputWaiting = true;
    if (m_windowInput)
        engine::ControlInput::Current().QueueReleaseAll(engine::ControlInput::Device::Gamepad);
}

void DesktopSession::OnFocus(bool focused)
{
    m_inputWaiting = true;
    if (!focused)
        m_altHeld = false;  // its release goes to the window that has the focus now
    Deliver(RecordedInput::Focus(focused));
}

engine::WindowPlacement DesktopSession::Placement() const
{
    return m_window->Placement();
}

void DesktopSession::ToggleFullscreen()
{
    const bool fullscreen = !m_window->Placement().fullscreen;
    if (m_window->SetFullscreen(fullscreen))
        engine::Log::Info("Fullscreen {0}", fullscreen ? "on" : "off");
}

void DesktopSession::OnResize(int width, int height)
{
    // The picture always fills the window; the game's layout follows the window's size, or the
    // recorded one in a replay.
    m_width = width;
    m_height = height;
    m_scene->SetTargetSize(width, height);
    Deliver(RecordedInput::Resize(width, height));
}

} // namespace app
