/*
 * Runs one window through its life: set-up in `Awake`, then any number of opens and closes.
 * `DoOpen` puts position, scale, opacity and press handling back to their open state before the
 * derived class fills in content, so nothing a previous close animation did carries over.
 * `DoClose` detaches handlers first and hides last, either at once or from the completion of the
 * close tween. `hasOpen` guards both sequences and `OnDestroy`, while `tweener` and
 * `m_sideTweener` hold the running animation for either direction.
 */
#include "game/ui/BaseWindow.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/Util.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"

namespace game {

// Copies just the close layer reference, which `RemapReferences` then points into the copied tree.
// The other members of this class start from their defaults, so a copy of an open window is not
// open and shares neither mask, tweens nor cached components with the original.
BaseWindow::BaseWindow(const BaseWindow& other) : engine::Component(other), emptyClose(other.emptyClose) {}

WindowInfo& BaseWindow::windowInfo()
{
    if (!m_windowInfo) {
        engine::GameObject& object = GetGameObject();
        WindowInfo* info = object.GetComponent<WindowInfo>();
        if (!info) {
            engine::Log::Warning("Window {0} has no WindowInfo; it uses the default settings", WindowName());
            info = &object.AddComponent<WindowInfo>();
        }
        m_windowInfo = info;
    }
    return *m_windowInfo;
}

std::string BaseWindow::WindowName() const
{
    return engine::TypeNameOf(*this);
}

// Goes through the registry by name because `DoClose` itself does not touch `openList`. It is
// virtual, and the close layer's button calls it through `this`, so an override also governs
// presses on the empty area.
void BaseWindow::CloseWindow()
{
    WindowMgr::Instance().CloseWindow(WindowName());
}

// A window already closed has run `ClearMsg` in `DoClose`, so the guard keeps the handlers from
// being detached twice. `OnPreClose`, `OnClose` and the close animation are not run here.
void BaseWindow::OnDestroy()
{
    if (!hasOpen)
        return;
    hasOpen = false;
    std::erase(WindowMgr::Instance().openList, WindowName());
    ClearMsg();
}

void BaseWindow::Awake()
{
    AddClose();
    InitCtrl();
    canvasGroup = &Util::AddMissingComponent<engine::CanvasGroup>(GetGameObject());
    // Read before the first open or close, while the group still holds the template's own setting.
    // Read after a close it would be false, and the window would never take presses again.
    m_blocksPresses = canvasGroup->BlocksRaycasts();
}

void BaseWindow::DoOpen()
{
    // A second open of an open window does nothing: without this guard `InitMsg` would attach its
    // listeners twice.
    if (hasOpen)
        return;
    hasOpen = true;
    ResetWindow();
    OnPreOpen();
    InitMsg();
    GetGameObject().SetActive(true);
    PlayOpenAnim();
    AddMask();
}

void BaseWindow::DoClose(bool needPlay)
{
    if (!hasOpen)
        return;
    hasOpen = false;
    ClearMsg();
    OnPreClose();
    // A closing window has let go of its handlers: a press during its close animation goes to
    // what lies beneath, instead of being eaten by a window on its way out.
    SetTakesPresses(false);
    // Without an animation the window is hidden before this call returns; with one, it stays
    // visible until the tween completes.
    if (needPlay)
        PlayCloseAnim();
    else
        OnClose();
}

// An override has to call this base version, otherwise the mask and the window stay on screen
// after the close. The mask is hidden, not destroyed, so that the next open can reuse it.
void BaseWindow::OnClose()
{
    if (mask)
        mask->SetActive(false);
    GetGameObject().SetActive(false);
}

void BaseWindow::ResetWindow()
{
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(windowInfo().openPos);
    transform.SetLocalScale(engine::Vector3::One());
    SetAlpha(1.0f);
    SetTakesPresses(true);
}

// Opening restores the template's choice instead of forcing presses on: a group that let presses
// through in the template gives `true && false`, so it still lets them through. The mask has no
// such setting and simply follows `takes`.
void BaseWindow::SetTakesPresses(bool takes)
{
    if (canvasGroup)
        canvasGroup->SetBlocksRaycasts(takes && m_blocksPresses);
    if (mask)
        Util::AddMissingComponent<engine::CanvasGroup>(*mask).SetBlocksRaycasts(takes);
}

void BaseWindow::StopAnimation()
{
    tweener.Kill();
    tweener = {};
    m_sideTweener.Kill();
    m_sideTweener = {};
}

void BaseWindow::SetAlpha(float alpha)
{
    if (canvasGroup)
        canvasGroup->SetAlpha(alpha);
}

float BaseWindow::Alpha() const
{
    return canvasGroup ? canvasGroup->Alpha() : 1.0f;
}

// The lambdas hold their own reference to the group and not `this`, so the fade reads no window
// member while it runs. Without a group it reads as fully opaque and writes nothing, yet still
// lasts `duration`.
engine::Tween BaseWindow::FadeTo(float alpha, float duration)
{
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    return engine::Tween::To([group] { return group ? group->Alpha() : 1.0f; },
                             [group](float a) {
                                 if (group)
                                     group->SetAlpha(a);
                             },
                             alpha, duration)
        .SetTarget(GetGameObject())
        .SetUnscaled();
}

void BaseWindow::OpenAnimDone()
{
    // Cleared before OnOpen, so that a close started there keeps its own tween.
    tweener = {};
    m_sideTweener = {};
    OnOpen();
}

void BaseWindow::CloseAnimDone()
{
    // Cleared before `OnClose`, so that an open started from an override keeps the tween it
    // stores.
    tweener = {};
    m_sideTweener = {};
    OnClose();
}

// Each animated case first sets the starting state, overriding what `ResetWindow` just set, then
// tweens to the open state. With `ScaleAndAlpha`, scale and opacity are both set to 0 and both
// reach 1 after `animTime`.
void BaseWindow::PlayOpenAnim()
{
    StopAnimation();
    const WindowInfo& info = windowInfo();
    engine::Transform& transform = GetTransform();
    const float time = info.animTime;
    switch (info.animType) {
    case OpenAnimType::None:
        OnOpen();
        return;
    case OpenAnimType::Position:
        transform.SetLocalPosition(info.defaultPos);
        tweener = engine::Tween::LocalMove(transform, info.openPos, time).SetUnscaled();
        break;
    case OpenAnimType::Scale:
        transform.SetLocalScale(engine::Vector3::Zero());
        tweener = engine::Tween::Scale(transform, 1.0f, time).SetUnscaled();
        break;
    case OpenAnimType::Alpha:
        SetAlpha(0.0f);
        tweener = FadeTo(1.0f, time);
        break;
    case OpenAnimType::ScaleAndAlpha:
        SetAlpha(0.0f);
        transform.SetLocalScale(engine::Vector3::Zero());
        tweener = engine::Tween::Scale(transform, 1.0f, time).SetUnscaled();
        m_sideTweener = FadeTo(1.0f, time);
        break;
    case OpenAnimType::Custom:
        OnOpen();
        engine::Log::Error("未实现");
        return;
    default:
        return;
    }
    // Just the main tween gets a completion, so `OnOpen` runs once even when a fade runs beside
    // it.
    tweener.OnComplete([this] { OpenAnimDone(); });
}

void BaseWindow::PlayCloseAnim()
{
    StopAnimation();
    const WindowInfo& info = windowInfo();
    engine::Transform& transform = GetTransform();
    const float time = info.animTime;
    switch (info.closeAnimType) {
    case OpenAnimType::None:
        OnClose();
        return;
    case OpenAnimType::Position:
        // Snaps to the open position first, so a close that interrupts an opening slide still
        // covers the whole way. The scale and opacity cases set no start and go on from the values
        // the interrupted opening had reached.
        transform.SetLocalPosition(info.openPos);
        tweener = engine::Tween::LocalMove(transform, info.defaultPos, time).SetUnscaled();
        break;
    case OpenAnimType::Scale:
        tweener = engine::Tween::Scale(transform, 0.0f, time).SetUnscaled();
        break;
    case OpenAnimType::Alpha:
        tweener = FadeTo(0.0f, time);
        break;
    case OpenAnimType::ScaleAndAlpha:
        tweener = engine::Tween::Scale(transform, 0.0f, time).SetUnscaled();
        m_sideTweener = FadeTo(0.0f, time);
        break;
    case OpenAnimType::Custom:
        OnClose();
        engine::Log::Error("未实现");
        return;
    default:
        return;
    }
    tweener.OnComplete([this] { CloseAnimDone(); });
}

void BaseWindow::AddMask()
{
    if (!windowInfo().mask)
        return;
    engine::Transform& transform = GetTransform();
    engine::Transform* parent = transform.Parent();
    // The mask is built at the first open that needs one and kept. It hangs under the window's
    // parent, not under the window, so hiding the window does not hide it and `OnClose` has to.
    if (!mask) {
        auto source = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
        if (!source)
            return;
        engine::GameObject& created = engine::Instantiate(*source, parent);
        created.SetLayer(GetGameObject().Layer());
        created.SetName("Mask");
        mask = &created;
    }
    // Sibling indices compare only under one parent; a mask that hangs elsewhere keeps its place.
    if (mask->GetTransform().Parent() == parent) {
        // Mask first, then the window just above it: the mask lies directly below the window.
        const int place = transform.SiblingIndex();
        mask->GetTransform().SetSiblingIndex(place);
        transform.SetSiblingIndex(place + 1);
    }
    mask->SetActive(true);
}

void BaseWindow::AddClose()
{
    if (!windowInfo().closeOnEmpty || emptyClose)
        return;
    auto source = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
    if (!source)
        return;
    engine::GameObject& created = engine::Instantiate(*source, &GetTransform());
    created.SetLayer(GetGameObject().Layer());
    created.SetName("EmptyClose");
    // First among the children means behind the content, so the layer receives just the presses
    // that no control in front of it takes.
    created.GetTransform().SetAsFirstSibling();
    emptyClose = &created;
    engine::Button* button = created.GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("The empty-area close layer of {0} has no Button at its root", WindowName());
        return;
    }
    // Drops listeners that came with the prefab, leaving the close as the button's one action.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([this] { CloseWindow(); }, this);
}

void BaseWindow::RemapReferences(const engine::CloneMap& map)
{
    // The close layer is inside the copied tree; the mask is a sibling and stays the original's.
    map.Remap(emptyClose);
}

} // namespace game
