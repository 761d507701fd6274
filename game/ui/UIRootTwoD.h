#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/WindowType.h"

namespace engine {
class Canvas;
class Transform;
} // namespace engine

namespace game {

// The user-interface root: one object with a canvas per WindowType. The first root that wakes is
// the one in use and is kept across scene loads; a second one removes itself.
class UIRootTwoD : public engine::Cloneable<UIRootTwoD> {
public:
    // The canvases that hold the windows, drawn in this order (normal at the back).
    engine::Ref<engine::Canvas> normalCanvas;
    engine::Ref<engine::Canvas> modalCanvas;
    engine::Ref<engine::Canvas> tipCanvas;
    engine::Ref<engine::Canvas> systemCanvas;

    // The root in use, or nullptr before one has woken (or after it was destroyed).
    static UIRootTwoD* Instance() { return s_instance.Get(); }
    // The root in use; when there is none, builds the default one (CreateDefault) first.
    static UIRootTwoD& Ensure();
    // Builds a root object "UIRoot" with four full-screen canvases for a 1080 x 1920 portrait
    // layout, "NormalCanvas", "ModalCanvas", "TipCanvas" and "SystemCanvas", sorted in that order.
    static UIRootTwoD& CreateDefault();

    // The canvas of `winType`, or nullptr for a value outside the enumeration.
    engine::Canvas* CanvasOf(WindowType winType) const;
    // Makes `winTransform` the last child of the canvas of `winType`, keeping its local
    // placement. A value outside the enumeration leaves it where it is.
    void SortWindow(engine::Transform& winTransform, WindowType winType) const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    static inline engine::Ref<UIRootTwoD> s_instance;
};

} // namespace game
