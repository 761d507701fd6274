#pragma once

namespace engine {

// Mixed into a component to hear when the renderer on its game object starts or stops being seen
// by any camera. The render system finds listeners with dynamic_cast, so a component derives
// from it next to its component base:
//   class DisableHelper : public engine::Cloneable<DisableHelper>, public engine::VisibilityListener
// The calls come in the render stage, after the frame is drawn, once per change, and only to
// listeners that are enabled on an active object.
class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

protected:
    VisibilityListener() = default;
    VisibilityListener(const VisibilityListener&) = default;
    VisibilityListener& operator=(const VisibilityListener&) = default;
};

} // namespace engine
