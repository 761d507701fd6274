#pragma once

#include <string>

#include "engine/core/Vector2.h"

namespace engine {

// What a window reports while its events are pumped. Positions are in the window's drawable
// pixels, origin top-left.
class WindowEventSink {
public:
    virtual ~WindowEventSink() = default;
    virtual void OnPointerDown(Vector2 position) = 0;
    virtual void OnPointerUp(Vector2 position) = 0;
    virtual void OnPointerMove(Vector2 position) = 0;
    // A key by name ("Escape", "F3", "Left Alt", ...) went down or up; repeats are not reported.
    virtual void OnKey(const std::string& key, bool down) = 0;
    // A gamepad button by name ("a", "start", "righttrigger", ...) went down or up.
    virtual void OnPadButton(const std::string& button, bool down) = 0;
    // A gamepad was unplugged: whatever it held is up.
    virtual void OnPadRemoved() = 0;
    // The window gained or lost the keyboard focus (minimising loses it).
    virtual void OnFocus(bool focused) = 0;
    virtual void OnResize(int width, int height) = 0;
};

// Where a window is and how: its position and size on the desktop (those of the windowed
// state, also while fullscreen) and whether it fills its display.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// A desktop window with a drawing surface.
class Window {
public:
    virtual ~Window() = default;
    // Delivers the pending events; returns false once the window was asked to close.
    virtual bool PumpEvents(WindowEventSink& sink) = 0;
    // Waits up to `milliseconds` for an event, without using the processor meanwhile.
    virtual void WaitForEvent(int milliseconds) = 0;
    // Shows the frame that was drawn.
    virtual void Present() = 0;
    // The drawable size in pixels (it differs from the window size on high-density screens).
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    // Minimised (or otherwise not shown): nothing drawn would be seen.
    virtual bool Minimised() const = 0;
    // Desktop fullscreen on or off; false when the display refused.
    virtual bool SetFullscreen(bool fullscreen) = 0;
    virtual WindowPlacement Placement() const = 0;
    // The display's refresh rate in frames a second, 0 when unknown.
    virtual int RefreshRate() const = 0;
    // Whether showing a frame waits for the display (vsync was granted).
    virtual bool Vsync() const = 0;
};

} // namespace engine
