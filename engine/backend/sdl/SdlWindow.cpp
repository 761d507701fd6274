#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

SDL_Window* AsWindow(void* p) { return static_cast<SDL_Window*>(p); }

bool InitVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return true;
    // Only a real display counts, unless a driver (such as "offscreen") is asked for by name:
    // SDL would otherwise fall back to drivers that open no visible window.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Overriding, because SDL prefers a set environment variable, even an empty one, to a hint.
    if (!asked || !*asked)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_OVERRIDE);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

} // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const Settings& settings)
{
    using R = Result<std::unique_ptr<SdlWindow>>;
    if (!InitVideo())
        return R::Failure(std::string("no video device: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return R::Failure(std::string("cannot open a window: ") + SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        return R::Failure("cannot make an OpenGL 3.3 core context: " + why);
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // Touch comes as fingers; keep SDL from also faking mouse events for them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    return std::make_unique<SdlWindow>(PrivateTag{}, window, context);
}

SdlWindow::SdlWindow(PrivateTag, void* window, void* context) : m_window(window), m_context(context) {}

SdlWindow::~SdlWindow()
{
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    SDL_DestroyWindow(AsWindow(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 SdlWindow::ToDrawable(float windowX, float windowY) const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(AsWindow(m_window), &w, &h);
    const float sx = w > 0 ? static_cast<float>(DrawableWidth()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(DrawableHeight()) / static_cast<float>(h) : 1.0f;
    return {windowX * sx, windowY * sy};
}

bool SdlWindow::PumpEvents(WindowEventSink& sink)
{
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                sink.OnPointerDown(ToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                sink.OnPointerUp(ToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                sink.OnPointerMove(ToDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            if (m_fingerId < 0) {
                m_fingerId = static_cast<long long>(e.tfinger.fingerId);
                sink.OnPointerDown({e.tfinger.x * static_cast<float>(DrawableWidth()),
                                    e.tfinger.y * static_cast<float>(DrawableHeight())});
            }
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) == m_fingerId) {
                m_fingerId = -1;
                sink.OnPointerUp({e.tfinger.x * static_cast<float>(DrawableWidth()),
                                  e.tfinger.y * static_cast<float>(DrawableHeight())});
            }
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(e.tfinger.fingerId) == m_fingerId)
                sink.OnPointerMove({e.tfinger.x * static_cast<float>(DrawableWidth()),
                                    e.tfinger.y * static_cast<float>(DrawableHeight())});
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat)
                sink.OnKeyDown(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                sink.OnResize(DrawableWidth(), DrawableHeight());
            break;
        default:
            break;
        }
    }
    return open;
}

void SdlWindow::Present()
{
    SDL_GL_SwapWindow(AsWindow(m_window));
}

int SdlWindow::DrawableWidth() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsWindow(m_window), &w, &h);
    return w;
}

int SdlWindow::DrawableHeight() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsWindow(m_window), &w, &h);
    return h;
}

} // namespace engine
