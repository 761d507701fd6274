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
    // A key by name ("Escape", "F3", ...).
    virtual void OnKeyDown(const std::string& key) = 0;
    virtual void OnResize(int width, int height) = 0;
};

// A desktop window with a drawing surface.
class Window {
public:
    virtual ~Window() = default;
    // Delivers the pending events; returns false once the window was asked to close.
    virtual bool PumpEvents(WindowEventSink& sink) = 0;
    // Shows the frame that was drawn.
    virtual void Present() = 0;
    // The drawable size in pixels (it differs from the window size on high-density screens).
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
};

} // namespace engine
