#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/DebugOverlay.h"
#include "app/GlyphCacheFile.h"
#include "engine/core/Result.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/routine/Task.h"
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

// How the desktop window opens.
struct WindowChoice {
    std::optional<engine::WindowPlacement> remembered;  // from the last launch
    bool fullscreen = false;                            // asked for on the command line
    std::optional<WindowSize> size;                     // asked for on the command line, or a replay's
    std::optional<std::filesystem::path> glyphCache;     // the lettering's glyphs kept between launches
};

// Playing in a desktop window: the window's events feed the pointer and control input through
// the input router, each frame is drawn with OpenGL (the 3D view through the render system's
// renderer, then the UI), shown and paced to the display. Owns the window and everything that
// draws into it. F3 shows the debug overlay; F11 and Alt+Enter switch fullscreen. While the
// window is minimised nothing is drawn and the loop sleeps until an event comes.
class DesktopSession final : public engine::WindowEventSink {
public:
    // Opens the window; fails with the reason when there is no display or no OpenGL 3.3. The
    // window's input reaches the game through `input`.
    static engine::Result<std::unique_ptr<DesktopSession>> Open(engine::World& world, InputRouter& input,
                                                                const WindowChoice& choice = {});

    struct PrivateTag {};
    DesktopSession(PrivateTag, engine::World& world, InputRouter& input, std::unique_ptr<engine::SdlWindow> window,
                   std::unique_ptr<engine::GlUiRenderer> ui, std::unique_ptr<engine::GlRenderer> scene);
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    ~DesktopSession() override;

    // Runs frames until the window is closed, handing back after each; while it is minimised,
    // only its events.
    engine::Task<> Run();
    // Where the window is now, to remember for the next launch.
    engine::WindowPlacement Placement() const;
    // One frame: the window's events, the world's frame, shown (also while minimised, so a
    // script's frames are all played). False once the window was closed.
    bool Frame();
    // Draws one more frame and writes it, as drawn before it is shown, to `path` as a PNG.
    engine::Result<std::size_t> Screenshot(const std::filesystem::path& path);
    // Whether the window's pointer, keys and size reach the game (a replay gives its own).
    void SetWindowInput(bool enabled) { m_windowInput = enabled; }
    // Whether frames wait for their turn where vsync does not hold (on by default, off in a page).
    // A benchmark turns it off to time what a frame costs rather than how long it waits.
    void SetPaced(bool paced) { m_paced = paced; }
    // Draw calls of the last frame: the 3D view's and the UI's.
    int LastSceneDrawCalls() const;
    int LastUiDrawCalls() const;

    void OnPointerDown(engine::Vector2 position) override;
    void OnPointerUp(engine::Vector2 position) override;
    void OnPointerMove(engine::Vector2 position) override;
    void OnKey(const std::string& key, bool down) override;
    void OnPadButton(const std::string& button, bool down) override;
    void OnPadRemoved() override;
    void OnFocus(bool focused) override;
    void OnResize(int width, int height) override;

private:
    // The world's frame for the events so far, drawn, shown and paced.
    void Step();
    void ToggleFullscreen();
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
    engine::FramePacer m_pacer;
#ifdef __EMSCRIPTEN__
    // The browser's own loop paces a page's frames, and a sleep in a page is a busy wait.
    bool m_paced = false;
#else
    bool m_paced = true;
#endif
    bool m_altHeld = false;
    int m_width = 0;  // the drawable size the world and renderers were last given
    int m_height = 0;
    bool m_inputWaiting = false;  // events came that the world has not had a frame for
    int m_renderHook = 0;
    std::optional<GlyphCacheFile> m_glyphCache;  // written when the session ends
};

} // namespace app
