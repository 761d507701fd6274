#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/DebugOverlay.h"
#include "engine/core/Result.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class GlRenderer;
class GlUiRenderer;
class SdlWindow;
class World;
} // namespace engine

namespace app {

class InputRouter;
struct RecordedInput;

// The drawable size a window opens with.
struct WindowSize {
    int width = 540;
    int height = 960;
};

// Playing in a desktop window: the window's events feed the pointer input, each frame is drawn
// with OpenGL (the 3D view through the render system's renderer, then the UI) and shown. Owns the
// window and everything that draws into it. F3 shows the debug overlay.
class DesktopSession final : public engine::WindowEventSink {
public:
    // Opens the window; fails with the reason when there is no display or no OpenGL 3.3. The
    // window's input reaches the game through `input`.
    static engine::Result<std::unique_ptr<DesktopSession>> Open(engine::World& world, InputRouter& input,
                                                                WindowSize size = {});

    struct PrivateTag {};
    DesktopSession(PrivateTag, engine::World& world, InputRouter& input, std::unique_ptr<engine::SdlWindow> window,
                   std::unique_ptr<engine::GlUiRenderer> ui, std::unique_ptr<engine::GlRenderer> scene);
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    ~DesktopSession() override;

    // Runs frames until the window is closed.
    void Run();
    // One frame: the window's events, the world's frame, shown. False once the window was closed.
    bool Frame();
    // Draws one more frame and writes it, as drawn before it is shown, to `path` as a PNG.
    engine::Result<std::size_t> Screenshot(const std::filesystem::path& path);
    // Whether the window's pointer, keys and size reach the game (a replay gives its own).
    void SetWindowInput(bool enabled) { m_windowInput = enabled; }
    // Draw calls of the last frame: the 3D view's and the UI's.
    int LastSceneDrawCalls() const;
    int LastUiDrawCalls() const;

    void OnPointerDown(engine::Vector2 position) override;
    void OnPointerUp(engine::Vector2 position) override;
    void OnPointerMove(engine::Vector2 position) override;
    void OnKeyDown(const std::string& key) override;
    void OnResize(int width, int height) override;

private:
    void Draw();
    void UpdateOverlay();
    void CaptureScreenshot(int width, int height);

    void Deliver(const RecordedInput& input);

    engine::World& m_world;
    InputRouter& m_input;
    bool m_windowInput = true;
    std::unique_ptr<engine::SdlWindow> m_window;
    std::unique_ptr<engine::GlUiRenderer> m_ui;
    engine::GlRenderer* m_scene = nullptr;  // owned by the world as its Renderer service
    DebugOverlay m_overlay;
    std::optional<std::filesystem::path> m_screenshotPath;  // taken in the next Draw
    std::optional<engine::Result<std::size_t>> m_screenshotResult;
    engine::UiDrawList m_drawList;
    int m_renderHook = 0;
};

} // namespace app
