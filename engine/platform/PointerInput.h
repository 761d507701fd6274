#pragma once

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class World;

// The primary pointer: the left mouse button or the first finger. Sources (the window backend,
// the automation driver, a bot) queue events at any time; the World applies them at the start of
// the next frame, in FrameStage::Input, so the whole frame (Update, routines, LateUpdate) sees
// one stable state. Positions are window pixels, origin at the top-left corner, +y downwards.
//
// Within one frame the events apply in order: a press and a release in the same frame make both
// PressedThisFrame and ReleasedThisFrame true, and Held false. A release while the pointer is up
// and a press while it is down are ignored (only the position follows them).
class PointerInput {
public:
    PointerInput() = default;
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    // The pointer of the current World, installed there if it has none yet.
    static PointerInput& Current();
    // Provides a PointerInput to `world` and applies its events in the world's Input stage;
    // returns the one already there if the world has one. A backend that polls its events in
    // the Input stage should add its hook before this one, so its events count the same frame.
    static PointerInput& Install(World& world);

    // Event sources.
    void QueuePress(Vector2 position);
    void QueueRelease(Vector2 position);
    void QueueMove(Vector2 position);
    // At the last known position (for a driver's `press` without coordinates).
    void QueuePress() { QueuePress(LastQueuedPosition()); }
    void QueueRelease() { QueueRelease(LastQueuedPosition()); }

    enum class EventType { Press, Release, Move };
    struct Event {
        EventType type;
        Vector2 position;
        friend bool operator==(const Event&, const Event&) = default;
    };

    // Applies the queued events as this frame's input; the World calls it once per frame.
    void BeginFrame();
    // The events this frame's input was made of, in the order they were applied (a recording
    // of the game keeps them).
    const std::vector<Event>& FrameEvents() const { return m_frameEvents; }

    // The pointer went down during this frame's events.
    bool PressedThisFrame() const { return m_pressed; }
    // The pointer went up during this frame's events.
    bool ReleasedThisFrame() const { return m_released; }
    // The pointer is down after this frame's events.
    bool Held() const { return m_held; }
    // The last known position.
    Vector2 Position() const { return m_position; }
    // Where the latest press began (kept while held, for hit tests of a click).
    Vector2 PressPosition() const { return m_pressPosition; }
    // Where the latest release happened.
    Vector2 ReleasePosition() const { return m_releasePosition; }

private:
    void ApplyEvent(const Event& event);
    Vector2 LastQueuedPosition() const;

    std::vector<Event> m_queue;
    std::vector<Event> m_frameEvents;
    bool m_pressed = false;
    bool m_released = false;
    bool m_held = false;
    Vector2 m_position;
    Vector2 m_pressPosition;
    Vector2 m_releasePosition;
};

} // namespace engine
