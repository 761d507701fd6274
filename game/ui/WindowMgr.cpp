/*
 * Builds, opens, closes and finds windows by name. GetWindow makes a window from its template on
 * first request and keeps it in allList, so later openings reuse the same object. openList holds
 * the names of the open windows in opening order, the last being the top one; CloseTopClosable and
 * MainButton rely on that order. OpenWindow and CloseWindow update the list before they call
 * DoOpen or DoClose, so code run by those calls sees the new state.
 */
#include "game/ui/WindowMgr.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/ui/Button.h"
#include "game/services/LocalAssetMgr.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"

namespace game {
namespace {

// The next "/"-separated segment of `path` from `pos`, moving `pos` past it.
std::string_view NextSegment(std::string_view path, std::size_t& pos)
{
    // For "Shop/a" the first call returns "Shop" and moves pos to 5, the second returns "a" and
    // moves it to 7. Being past the size of 6, that ends the loop in FindButton.
    const std::size_t end = std::min(path.find('/', pos), path.size());
    const std::string_view segment = path.substr(pos, end - pos);
    pos = end + 1;
    return segment;
}

// The child that one path segment names: "#N" the N-th child, otherwise the first of that name.
engine::Transform* ChildBySegment(const engine::Transform& parent, std::string_view segment)
{
    // A lone "#" has no number and is looked up as an ordinary name.
    if (segment.size() > 1 && segment.front() == '#') {
        int index = -1;
        const auto [end, error] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), index);
        // The whole rest must be a number from 0 up: "#2x", "#-1" and a number too large for an
        // int name no child.
        if (error != std::errc{} || end != segment.data() + segment.size() || index < 0)
            return nullptr;
        engine::Transform* child = parent.GetChild(index);
        return child && child->GetGameObject().IsAlive() ? child : nullptr;
    }
    // An empty segment, as in "Shop//a" or after a trailing slash, matches nothing.
    return segment.empty() ? nullptr : parent.Find(segment);
}

} // namespace

void WindowMgr::OpenWindow(const std::string& winName)
{
    BaseWindow* window = GetWindow(winName);
    if (!window) {
        engine::Log::Error("open window fail window is null {0}", winName);
        return;
    }
    // Opening an open window changes nothing: it is neither raised nor listed twice.
    if (window->hasOpen)
        return;
    // Runs before the new name joins openList, so the window being opened is not among those
    // closed.
    if (const int group = window->windowInfo().group; group != 0)
        CloseGroupWindow(group);
    openList.push_back(winName);
    // Later siblings are drawn over earlier ones, which puts the window in front within its own
    // canvas.
    window->GetTransform().SetAsLastSibling();
    window->DoOpen();
}

bool WindowMgr::CloseTopClosable()
{
    // Searches from the top down and passes over windows that do not close on an outside tap, so a
    // window beneath such a one can be the one closed.
    for (auto it = openList.rbegin(); it != openList.rend(); ++it) {
        const auto found = allList.find(*it);
        BaseWindow* window = found == allList.end() ? nullptr : found->second.Get();
        if (window && window->windowInfo().closeOnEmpty) {
            const std::string name = *it;  // closing changes the list
            CloseWindow(name);
            return true;
        }
    }
    return false;
}

engine::Button* WindowMgr::MainButton() const
{
    // The order is a ranking: with both "btnStart" and "btnResume" usable, "btnStart" is returned
    // wherever the two stand in the window.
    static constexpr std::array<std::string_view, 5> kMainButtons = {"btnStart", "btnNext", "btnRestart",
                                                                     "btnCanGet", "btnResume"};
    if (openList.empty())
        return nullptr;
    // Only the top window is asked; if it has no usable main button, those below are not tried.
    const auto found = allList.find(openList.back());
    BaseWindow* window = found == allList.end() ? nullptr : found->second.Get();
    if (!window)
        return nullptr;
    const std::vector<engine::Button*> buttons = window->GetGameObject().GetComponentsInChildren<engine::Button>(false);
    for (const std::string_view name : kMainButtons)
        for (engine::Button* button : buttons)
            if (button->GetGameObject().Name() == name && button->IsInteractableInHierarchy())
                return button;
    return nullptr;
}

void WindowMgr::CloseWindow(const std::string& winName)
{
    BaseWindow* window = GetWindow(winName);
    if (!window) {
        engine::Log::Error("open window fail window is null {0}", winName);
        return;
    }
    if (!window->hasOpen)
        return;
    if (const auto it = std::find(openList.begin(), openList.end(), winName); it != openList.end())
        openList.erase(it);
    window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group)
{
    // A copy, because closing a window takes its name out of openList while this loop runs.
    const std::vector<std::string> names = openList;
    for (const std::string& name : names) {
        const auto it = allList.find(name);
        if (it == allList.end() || !it->second)
            continue;
        BaseWindow& window = *it->second;
        if (window.windowInfo().group == group)
            window.CloseWindow();
    }
}

BaseWindow* WindowMgr::GetWindow(const std::string& name)
{
    if (const auto it = allList.find(name); it != allList.end()) {
        // A window that could not be built stays nullptr and is not tried again, so its failure is
        // logged once here rather than on each request.
        if (it->second || m_unbuildable.contains(name))
            return it->second.Get();
        // Its object is gone, and with it the open window it may have been.
        std::erase(openList, name);
    }
    BaseWindow* window = InstantiateWin(name);
    // Replaces the entry of a window whose object was destroyed; a plain insert would keep the
    // dead reference.
    allList.insert_or_assign(name, engine::Ref<BaseWindow>(window));
    if (!window)
        m_unbuildable.insert(name);
    return window;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName)
{
    const auto source = LocalAssetMgr::Instance().Load_UI(winName);
    if (!source) {
        engine::Log::Error("无法获得窗口{0}资源！", winName);
        return nullptr;
    }
    engine::GameObject& object = engine::Instantiate(*source);
    // The set-up runs as the object wakes; a template saved hidden would skip it until its first
    // open, after that open had already filled in the controls.
    object.SetActive(true);
    object.SetName("Win_" + winName);
    // Hidden again after its set-up: building a window does not open it, and OpenWindow shows it
    // when asked.
    object.SetActive(false);
    BaseWindow* window = object.GetComponent<BaseWindow>();
    if (!window) {
        engine::Log::Error("预制上没有挂对应的脚本:{0}", winName);
        return nullptr;
    }
    WinSetParent(*window);
    return window;
}

void WindowMgr::WinSetParent(BaseWindow& window)
{
    // Ensure builds the default root if none has woken yet, so a window can be made in a scene
    // without one.
    UIRootTwoD::Ensure().SortWindow(window.GetTransform(), window.windowInfo().windowType);
}

std::vector<WindowMgr::OpenWindowEntry> WindowMgr::OpenWindows() const
{
    std::vector<OpenWindowEntry> entries;
    entries.reserve(openList.size());
    for (const std::string& name : openList) {
        const auto it = allList.find(name);
        BaseWindow* window = it != allList.end() ? it->second.Get() : nullptr;
        // A listed window whose object is gone is still reported, with group 0.
        entries.push_back({name, window ? window->windowInfo().group : 0});
    }
    return entries;
}

engine::Result<engine::Button*> WindowMgr::FindButton(std::string_view path) const
{
    using R = engine::Result<engine::Button*>;
    std::size_t pos = 0;
    const std::string_view winName = NextSegment(path, pos);
    // Looks only among windows already built, unlike GetWindow, so a search never creates one.
    const auto it = allList.find(winName);
    BaseWindow* window = it != allList.end() ? it->second.Get() : nullptr;
    if (!window || !window->hasOpen)
        return R::Failure(fmt::format("the window {0} is not open", winName));
    const engine::Transform* at = &window->GetTransform();
    // Each segment goes one level down from the child found before. A path with only the window's
    // name skips the loop and looks for a button on the window itself.
    while (pos <= path.size()) {
        const std::string_view segment = NextSegment(path, pos);
        at = ChildBySegment(*at, segment);
        if (!at)
            return R::Failure(fmt::format("{0} has no child at '{1}'", winName, path.substr(winName.size())));
    }
    engine::Button* button = at->GetGameObject().GetComponent<engine::Button>();
    if (!button)
        return R::Failure(fmt::format("there is no button at {0}", path));
    // The button must be visible and usable at this moment; the separate messages tell a wrong
    // path from a button that is merely hidden or disabled.
    if (!at->GetGameObject().ActiveInHierarchy())
        return R::Failure(fmt::format("the button {0} is hidden", path));
    if (!button->IsInteractableInHierarchy())
        return R::Failure(fmt::format("the button {0} is not interactable", path));
    return button;
}

} // namespace game
