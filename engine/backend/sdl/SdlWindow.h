#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/SdlGamepads.h"
#include "engine/core/Result.h"
#include "engine/platform/Window.h"

namespace engine {

// An SDL2 window with an OpenGL 3.3 core context, resizable, high-DPI aware, vsync asked for. The
// mouse and the first finger are the primary pointer; keys and gamepads are reported by name.
class SdlWindow final : public Window {
public:
    struct Settings {
        std::string title = "bladerow";
        int width = 540;
        int height = 960;
        // Where to put the window; centred when empty or when no display shows that place.
        std::optional<WindowPlacement> placement;
        bool fullscreen = false;
        bool vsync = true;
    };

    // Fails (with the reason) when there is no display or no OpenGL 3.3 context can be made.
    static Result<std::unique_ptr<SdlWindow>> Open(const Settings& settings);

    struct PrivateTag {};
    SdlWindow(PrivateTag, void* window, void* context);
    ~SdlWindow() override;

    bool PumpEvents(WindowEventSink& sink) override;
    void WaitForEvent(int milliseconds) override;
    void Present() override;
    int DrawableWidth() const override;
    int DrawableHeight() const override;
    bool Minimised() const override;
    bool SetFullscreen(bool fullscreen) override;
    WindowPlacement Placement() const override;
    int RefreshRate() const override;
    bool Vsync() const override;

private:
    Vector2 ToDrawable(float windowX, float windowY) const;
    void HandleWindowEvent(const void* event, WindowEventSink& sink);
    void RememberWindowedPlace();

    void* m_window;   // SDL_Window
    void* m_context;  // SDL_GLContext
    SdlGamepads m_gamepads;
    long long m_fingerId = -1;  // the finger that acts as the pointer, -1 for none
    WindowPlacement m_windowed;  // the last place and size while not fullscreen
};

} // namespace engine
