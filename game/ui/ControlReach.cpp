/*
 * Answers whether a press at a control's centre would reach it, and if not, names what is in the
 * way. `PressPoint` converts the centre to screen pixels, raycasts there and sorts the hit into
 * cases from the most specific to the most general. The helpers climb the parent chain to link an
 * object to its window, and `Describe` turns that chain into a readable path for the failure text.
 */
#include "game/ui/ControlReach.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {
namespace {

// The search starts at the object itself, so a window's root counts as part of its own window, and
// the nearest window wins if windows are nested.
const BaseWindow* WindowOf(const engine::GameObject& object)
{
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const BaseWindow* window = t->GetGameObject().GetComponent<BaseWindow>())
            return window;
    return nullptr;
}

// The open window whose mask `object` is, or nullptr.
const BaseWindow* MaskOwner(const engine::GameObject& object)
{
    for (const auto& [name, window] : WindowMgr::Instance().allList)
        if (window && window->mask.Get() == &object)
            return window.Get();
    return nullptr;
}

bool IsSelfOrBelow(const engine::GameObject& object, const engine::GameObject& ancestor)
{
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor)
            return true;
    return false;
}

std::string Pixels(engine::Vector2 p)
{
    return fmt::format("({0}, {1})", std::lround(p.x), std::lround(p.y));
}

} // namespace

// Builds the path from the object upwards, putting each name in front. For `btn` in `panel` of a
// window it grows from "/btn" to "/panel/btn" and returns once the window is reached; the window's
// own object gives just the window name.
std::string ControlReach::Describe(const engine::GameObject& object)
{
    const BaseWindow* window = WindowOf(object);
    std::string path;
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (window && &t->GetGameObject() == &window->GetGameObject())
            return window->WindowName() + path;
        path = "/" + t->GetGameObject().Name() + path;
    }
    // Reached outside a window, with names from the root down, such as "/Canvas/btn". The object
    // itself has added at least one slash, so there is always a first character to drop.
    return path.substr(1);
}

engine::Result<engine::Vector2> ControlReach::PressPoint(engine::World& world, const engine::GameObject& control)
{
    using R = engine::Result<engine::Vector2>;
    const engine::RectTransform* rect = control.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas)
        return R::Failure("it is not on a canvas");
    const engine::RectTransform::Layout layout = engine::RectTransform::LayoutOf(control);
    // Taken from the rectangle and not from the pivot: a minimum of (10, 20) and a size of (100,
    // 40) give (60, 40) before the change to canvas space.
    const engine::Vector2 centre = layout.toCanvas.Apply(layout.rect.min + layout.rect.size * 0.5f);
    const engine::Vector2 screen = canvas->CanvasToScreen(centre);
    const engine::Vector2 screenSize = canvas->Size() * canvas->ScaleFactor();
    // The far edges are exclusive: in a width of 1080 the last valid x is below 1080. Written as a
    // negated "inside" test, so a NaN coordinate also counts as off screen.
    if (!(screen.x >= 0 && screen.y >= 0 && screen.x < screenSize.x && screen.y < screenSize.y))
        return R::Failure(fmt::format("it is off screen: its centre {0} is outside the {1}x{2} window", Pixels(screen),
                                      std::lround(screenSize.x), std::lround(screenSize.y)));
    const engine::GameObject* hit = engine::UiEventSystem::Raycast(world, screen);
    if (!hit)
        return R::Failure(fmt::format("nothing at its centre {0} takes a press", Pixels(screen)));
    // A label or icon inside a button is often the front-most hit, so a hit on a descendant counts
    // as reaching the control.
    if (IsSelfOrBelow(*hit, control))
        return screen;
    // Has to come before the window test: a mask is a sibling of its window, so climbing from it
    // with `WindowOf` would not find the owner.
    if (const BaseWindow* owner = MaskOwner(*hit))
        return R::Failure(fmt::format("it is under the mask of {0}", owner->WindowName()));
    const BaseWindow* coverWindow = WindowOf(*hit);
    if (coverWindow && coverWindow != WindowOf(control)) {
        // When the hit is the window's root, its path would only repeat the window name, so it is
        // left out.
        const std::string what = hit == &coverWindow->GetGameObject() ? "" : " (" + Describe(*hit) + ")";
        return R::Failure(
            fmt::format("it is covered by the window {0} at {1}{2}", coverWindow->WindowName(), Pixels(screen), what));
    }
    // Left for a cover inside the control's own window or outside any window.
    return R::Failure(fmt::format("it is covered by {0} at {1}", Describe(*hit), Pixels(screen)));
}

} // namespace game
