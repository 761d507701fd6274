#pragma once

namespace engine {

struct PointerEventData;

// Implemented by components that take pointer events (buttons, event triggers). The event
// system sends them to the nearest such component at or above the graphic that was hit.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

} // namespace engine
