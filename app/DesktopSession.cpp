#include "app/DesktopSession.h"

#include "engine/backend/font/FontLocator.h"
#include "engine/backend/font/TrueTypeFont.h"
#include "engine/backend/gl/GlFrame.h"
#include "engine/backend/gl/GlUiRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiBatcher.h"

namespace app {
namespace {

// The sky behind everything until the 3D view draws over it.
constexpr engine::Color kClearColor{0.53f, 0.78f, 0.95f, 1.0f};

void ProvideFont(engine::World& world)
{
    if (const auto file = engine::LocateFont("DejaVu Sans"))
        if (auto font = engine::TrueTypeFont::Load({*file})) {
            world.Services().Provide<engine::Font>(std::move(*font));
            return;
        }
    engine::Log::Warning("No TrueType font found; text is drawn as boxes");
}

// Textures by resource path ("Atlas/ui"), from the world's resources.
engine::GlUiRenderer::TextureSource ResourceTextures(engine::World& world)
{
    return [&world](const std::string& name) -> std::optional<engine::FramePixels> {
        engine::Resources* resources = world.Services().Get<engine::Resources>();
        const auto bitmap = resources ? resources->Load<engine::Bitmap>(name) : nullptr;
        if (!bitmap)
            return std::nullopt;
        return engine::FramePixels{bitmap->Width(), bitmap->Height(), bitmap->Pixels()};
    };
}

} // namespace

engine::Result<std::unique_ptr<DesktopSession>> DesktopSession::Open(engine::World& world)
{
    using R = engine::Result<std::unique_ptr<DesktopSession>>;
    auto window = engine::SdlWindow::Open({});
    if (!window)
        return R::Failure(window.Error());
    auto ui = engine::GlUiRenderer::Create(ResourceTextures(world));
    if (!ui)
        return R::Failure(ui.Error());
    return std::make_unique<DesktopSession>(PrivateTag{}, world, std::move(*window), std::move(*ui));
}

DesktopSession::DesktopSession(PrivateTag, engine::World& world, std::unique_ptr<engine::SdlWindow> window,
                               std::unique_ptr<engine::GlUiRenderer> ui)
    : m_world(world), m_window(std::move(window)), m_ui(std::move(ui))
{
    OnResize(m_window->DrawableWidth(), m_window->DrawableHeight());
    ProvideFont(m_world);
    m_ui->SetFont(m_world.Services().Get<engine::Font>());
    m_renderHook = m_world.AddStageHook(engine::FrameStage::Render, [this] { Draw(); });
}

DesktopSession::~DesktopSession()
{
    m_world.RemoveStageHook(m_renderHook);
}

void DesktopSession::Run()
{
    while (m_window->PumpEvents(*this)) {
        m_world.Tick();
        m_window->Present();
    }
    engine::Log::Info("The window was closed");
}

void DesktopSession::Draw()
{
    const int width = m_window->DrawableWidth();
    const int height = m_window->DrawableHeight();
    engine::GlFrame::Begin(width, height, kClearColor);
    engine::BuildUiDrawList(m_world, m_drawList);
    m_ui->Draw(m_drawList, width, height);
}

void DesktopSession::OnPointerDown(engine::Vector2 position)
{
    engine::PointerInput::Current().QueuePress(position);
}

void DesktopSession::OnPointerUp(engine::Vector2 position)
{
    engine::PointerInput::Current().QueueRelease(position);
}

void DesktopSession::OnPointerMove(engine::Vector2 position)
{
    engine::PointerInput::Current().QueueMove(position);
}

void DesktopSession::OnKeyDown(const std::string&) {}

void DesktopSession::OnResize(int width, int height)
{
    if (auto* screen = m_world.Services().Get<engine::Screen>())
        screen->SetSize(width, height);
    engine::RenderSystem::Of(m_world).SetScreenSize(width, height);
}

} // namespace app
