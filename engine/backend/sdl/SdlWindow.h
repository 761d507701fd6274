#pragma once

#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/platform/Window.h"

namespace engine {

// An SDL2 window with an OpenGL 3.3 core context, resizable, high-DPI aware, vsync on. The mouse
// and the first finger are the primary pointer.
class SdlWindow final : public Window {
public:
    struct Settings {
        std::string title = "bladerow";
        int width = 540;
        int height = 960;
        bool vsync = true;
    };

    // Fails (with the reason) when there is no display or no OpenGL 3.3 context can be made.
    static Result<std::unique_ptr<SdlWindow>> Open(const Settings& settings);

    struct PrivateTag {};
    SdlWindow(PrivateTag, void* window, void* context);
    ~SdlWindow() override;

    bool PumpEvents(WindowEventSink& sink) override;
    void Present() override;
    int DrawableWidth() const override;
    int DrawableHeight() const override;

private:
    Vector2 ToDrawable(float windowX, float windowY) const;

    void* m_window;   // SDL_Window
    void* m_context;  // SDL_GLContext
    long long m_fingerId = -1;  // the finger that acts as the pointer, -1 for none
};

} // namespace engine
