/*
 * Opens an SDL window with an OpenGL context and translates SDL's events into calls on a
 * WindowEventSink. Open prepares video, the context attributes, the window and the context in that
 * order, then hands the last two to an SdlWindow, which destroys them. PumpEvents drains the
 * queue: the left mouse button and the first finger act as one pointer in drawable pixels, window
 * events go to HandleWindowEvent, and what is left is offered to the gamepads. The last windowed
 * place is kept in m_windowed, so Placement can report it even from fullscreen.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

SDL_Window* AsWindow(void* p) { return static_cast<SDL_Window*>(p); }

#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "OpenGL ES 3.0 (WebGL2)";
#else
constexpr const char* kContextName = "OpenGL 3.3 core";
#endif

bool InitVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return true;
    // Only a real display counts, unless a driver (such as "offscreen") is asked for by name:
    // SDL would otherwise fall back to drivers that open no visible window.
#ifndef __EMSCRIPTEN__  // the page has one driver, its canvas
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Overriding, because SDL prefers a set environment variable, even an empty one, to a hint.
    if (!asked || !*asked)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_OVERRIDE);
#endif
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Whether some display shows a good part of the window's title bar area, so the player can reach
// it: a place remembered from a display that is gone is not.
bool OnSomeDisplay(const WindowPlacement& place)
{
    // Only the top 64 rows count, and a piece of 64 x 16 must show (less for a smaller window). On
    // a 1920 x 1080 display at 0,0, a window 800 wide passes at x 1800 with 120 columns showing
    // and fails at x 1880 with 40.
    const SDL_Rect head{place.x, place.y, place.width, std::min(place.height, 64)};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        SDL_Rect overlap;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&head, &bounds, &overlap) &&
            overlap.w >= std::min(place.width, 64) && overlap.h >= std::min(head.h, 16))
            return true;
    }
    return false;
}

} // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const Settings& settings)
{
    using R = Result<std::unique_ptr<SdlWindow>>;
    if (!InitVideo())
        return R::Failure(std::string("no video device: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
    // The browser's WebGL2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = settings.width;
    int height = settings.height;
    // A remembered size is used even when its position is not. A place without a positive size is
    // ignored altogether, and the settings' size applies.
    if (const auto& place = settings.placement; place && place->width > 0 && place->height > 0) {
        width = place->width;
        height = place->height;
        if (OnSomeDisplay(*place)) {
            x = place->x;
            y = place->y;
        } else {
            Log::Info("The remembered window place {0},{1} is on no display; the window is centred", place->x,
                      place->y);
        }
    }
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), x, y, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return R::Failure(std::string("cannot open a window: ") + SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        // The message is copied first, because destroying the window may replace it.
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        return R::Failure("cannot make an " + std::string(kContextName) + " context: " + why);
    }
#ifndef __EMSCRIPTEN__  // the page's frames come with the browser's animation frames
    // Creating the context has also made it current, which setting the swap interval needs. A
    // refusal is logged only if vsync was asked for.
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync)
        Log::Info("No vsync ({0}); frames are paced by the clock", SDL_GetError());
#endif
    // Touch comes as fingers; keep SDL from also faking mouse events for them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    auto opened = std::make_unique<SdlWindow>(PrivateTag{}, window, context);
    // Fullscreen comes after construction, so the constructor has already recorded the windowed
    // place.
    if (settings.fullscreen)
        opened->SetFullscreen(true);
    return opened;
}

SdlWindow::SdlWindow(PrivateTag, void* window, void* context) : m_window(window), m_context(context)
{
    RememberWindowedPlace();
}

SdlWindow::~SdlWindow()
{
    // The context goes before the window it was made for, and both before video is given back.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    SDL_DestroyWindow(AsWindow(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Mouse events come in window units, which are not pixels on a high-DPI display: with a window 800
// wide and a drawable 1600 wide, x 100 becomes 200. A window size of zero leaves the scale at 1.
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
            // The loop goes on, so events queued behind the quit still reach the sink.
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
            // A negative m_fingerId means that no finger is tracked. The first finger is the
            // pointer until it lifts, and others are ignored meanwhile. Finger positions run from
            // 0 to 1, so 0.25 across a drawable of 1600 pixels is 400.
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
        case SDL_KEYUP:
            // Repeats are dropped, so holding a key gives one press and one release.
            if (!e.key.repeat)
                sink.OnKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(&e, sink);
            break;
        default:
            m_gamepads.Handle(e, sink);
            break;
        }
    }
    return open;
}

void SdlWindow::HandleWindowEvent(const void* event, WindowEventSink& sink)
{
    const SDL_WindowEvent& e = static_cast<const SDL_Event*>(event)->window;
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        RememberWindowedPlace();
        sink.OnResize(DrawableWidth(), DrawableHeight());
        break;
    case SDL_WINDOWEVENT_MOVED:
        RememberWindowedPlace();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        sink.OnFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    // A window can lose focus and also be minimised, so the sink may hear false twice in a row;
    // true comes only with a focus gain.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        sink.OnFocus(false);
        break;
    default:
        break;
    }
}

void SdlWindow::RememberWindowedPlace()
{
    const Uint32 flags = SDL_GetWindowFlags(AsWindow(m_window));
    // In these states the position and size are not those of the normal window, so m_windowed
    // keeps the last ones that were. The desktop fullscreen flag contains the
    // SDL_WINDOW_FULLSCREEN bit, so this test catches it too.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
        return;
    SDL_GetWindowPosition(AsWindow(m_window), &m_windowed.x, &m_windowed.y);
    SDL_GetWindowSize(AsWindow(m_window), &m_windowed.width, &m_windowed.height);
}

void SdlWindow::WaitForEvent(int milliseconds)
{
    // Passing null leaves the event in the queue for PumpEvents to read.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlWindow::Present()
{
    SDL_GL_SwapWindow(AsWindow(m_window));
}

bool SdlWindow::Minimised() const
{
    return (SDL_GetWindowFlags(AsWindow(m_window)) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool SdlWindow::SetFullscreen(bool fullscreen)
{
    // This must come before the switch: once the window is fullscreen, RememberWindowedPlace
    // records nothing.
    if (fullscreen)
        RememberWindowedPlace();
    if (SDL_SetWindowFullscreen(AsWindow(m_window), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Cannot {0} fullscreen: {1}", fullscreen ? "enter" : "leave", SDL_GetError());
        return false;
    }
    return true;
}

WindowPlacement SdlWindow::Placement() const
{
    WindowPlacement place = m_windowed;
    place.fullscreen = (SDL_GetWindowFlags(AsWindow(m_window)) & SDL_WINDOW_FULLSCREEN) != 0;
    return place;
}

int SdlWindow::RefreshRate() const
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(AsWindow(m_window));
    // Zero stands for an unknown rate, whether a call fails here or SDL itself reports 0.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

bool SdlWindow::Vsync() const
{
#ifdef __EMSCRIPTEN__
    return true;
#else
    // SDL is asked, not the settings, since the driver may have refused the interval. Adaptive
    // vsync, reported as -1, counts as on.
    return SDL_GL_GetSwapInterval() != 0;
#endif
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
