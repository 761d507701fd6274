#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/services/Util.h"

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

class WindowInfo;

// The base of every window. A window is built once from its template, then opened and closed
// by WindowMgr through fixed sequences around the virtual steps below:
//   open:  OnPreOpen, InitMsg, shown, open animation (OnOpen when it ends), mask placed;
//   close: ClearMsg, OnPreClose, close animation (OnClose when it ends: mask and window hidden).
// A new open or close stops the animation in progress, whose completion then never runs.
class BaseWindow : public engine::Component {
public:
    BaseWindow() = default;
    // A copy (Instantiate) is a closed window of its own: it builds its own close layer and mask.
    BaseWindow(const BaseWindow& other);

    // The empty-area close button behind the window's content, or none.
    engine::Ref<engine::GameObject> emptyClose;
    // The window mask placed directly below the window on its canvas, or none.
    engine::Ref<engine::GameObject> mask;
    // True from the start of an open to the start of the following close.
    bool hasOpen = false;

    // The window's settings, looked up on its own object once. A template without them gets
    // the default settings, with a warning.
    WindowInfo& windowInfo();
    // The window's name in the registry: its class name ("MainWindow").
    std::string WindowName() const;
    // The opacity group of the window (added at set-up if the template has none).
    engine::CanvasGroup* GetCanvasGroup() const { return canvasGroup.Get(); }
    // True while an open or close animation is running.
    bool IsAnimating() const { return tweener.IsActive(); }

    // Closes this window through the registry; the empty-area close button calls it.
    virtual void CloseWindow();

    // The open and close sequences; only the registry calls them.
    void DoOpen();
    void DoClose(bool needPlay);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Looks up the child controls, once, when the window is built.
    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    // Fills in the content, at each open, before the window is shown.
    virtual void OnPreOpen() {}
    // The open animation has ended (at once without one).
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    // The close animation has ended (at once without one): hides the mask and the window.
    virtual void OnClose();
    // Attaches button listeners and message handlers, at each open.
    virtual void InitMsg() {}
    // Detaches what InitMsg attached, first thing at each close.
    virtual void ClearMsg() {}
    virtual void InitBtn() {}

    // The window's set-up when its object is built: close layer, controls, opacity group.
    void Awake() override;
    // A window that goes away while open (its World ends) is no longer open: it leaves the
    // registry's open list and detaches what InitMsg attached, so the process-wide bus keeps no
    // handler of a freed window.
    void OnDestroy() override;

    // The component T at a child path of the window, for InitCtrl (Util::GetChildControl: a
    // template out of step with its window shows in the log).
    template <class T>
    T* FindControl(std::string_view path) const
    {
        return Util::GetChildControl<T>(GetGameObject(), path);
    }

private:
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void AddMask();
    void AddClose();
    // Stops the animation in progress without its completion.
    void StopAnimation();
    void SetAlpha(float alpha);
    float Alpha() const;
    // Whether the window (as its template allows) and its mask take presses.
    void SetTakesPresses(bool takes);
    engine::Tween FadeTo(float alpha, float duration);
    void OpenAnimDone();
    void CloseAnimDone();

    engine::Ref<WindowInfo> m_windowInfo;
    // The stored tween of the animation in progress; its completion ends the open or close.
    engine::Tween tweener;
    // The fade that runs beside the stored scale tween of ScaleAndAlpha; stopped with it, so that
    // a cut-short fade cannot leave a reopened window transparent.
    engine::Tween m_sideTweener;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Whether the template's opacity group takes presses while the window is open.
    bool m_blocksPresses = true;
};

} // namespace game
