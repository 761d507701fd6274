#pragma once

#include <memory>

#include "engine/core/Result.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class GlUiRenderer;
class SdlWindow;
class World;
} // namespace engine

namespace app {

// Playing in a desktop window: the window's events feed the pointer input, each frame is drawn
// with OpenGL and shown. Owns the window and everything that draws into it.
class DesktopSession final : public engine::WindowEventSink {
public:
    // Opens the window; fails with the reason when there is no display or no OpenGL 3.3.
    static engine::Result<std::unique_ptr<DesktopSession>> Open(engine::World& world);

    struct PrivateTag {};
    DesktopSession(PrivateTag, engine::World& world, std::unique_ptr<engine::SdlWindow> window,
                   std::unique_ptr<engine::GlUiRenderer> ui);
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    ~DesktopSession() override;

    // Runs frames until the window is closed.
    void Run();

    void OnPointerDown(engine::Vector2 position) override;
    void OnPointerUp(engine::Vector2 position) override;
    void OnPointerMove(engine::Vector2 position) override;
    void OnKeyDown(const std::string& key) override;
    void OnResize(int width, int height) override;

private:
    void Draw();

    engine::World& m_world;
    std::unique_ptr<engine::SdlWindow> m_window;
    std::unique_ptr<engine::GlUiRenderer> m_ui;
    engine::UiDrawList m_drawList;
    int m_renderHook = 0;
};

} // namespace app
