#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/TypeName.h"
#include "game/core/Singleton.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class Button;
}

namespace game {

// The window registry: windows by class name, built from "ui/Win_" + name on first request and
// kept for the whole process; opens and closes them and closes whole groups.
class WindowMgr : public Singleton<WindowMgr> {
public:
    // Every window asked for, by name; a name whose window could not be built maps to none.
    std::map<std::string, engine::Ref<BaseWindow>, std::less<>> allList;
    // The names of the open windows, in the order they were opened.
    std::vector<std::string> openList;

    template <class T>
    void OpenWindow()
    {
        OpenWindow(engine::TypeNameOf<T>());
    }
    template <class T>
    void CloseWindow()
    {
        CloseWindow(engine::TypeNameOf<T>());
    }
    // Opens the window of that name, building it on first use. Opening an open window does nothing.
    void OpenWindow(const std::string& winName);
    // Closes the window of that name; a window that is not open is left as it is.
    void CloseWindow(const std::string& winName);
    // Closes the most recently opened window that closes on a tap outside it (the Escape key and
    // the back button do what that tap does); false when no open window does.
    bool CloseTopClosable();
    // The main button of the top open window (start, next, restart, collect, resume): its first
    // shown, interactable button of those names; nullptr when it has none.
    engine::Button* MainButton() const;
    // Closes every open window whose group is `group`.
    void CloseGroupWindow(int group);
    // The registered window, built (hidden, closed) on the first request for that name. A window
    // whose object was destroyed (its World ended) is built afresh, closed.
    BaseWindow* GetWindow(const std::string& name);
    // Builds a window from its template and puts it on its canvas; nullptr after an error line.
    BaseWindow* InstantiateWin(const std::string& winName);
    // Places `window` under the canvas of its window type.
    void WinSetParent(BaseWindow& window);

    void Init() {}
    void Clear() {}

    // For automation and state reports: an open window with its group.
    struct OpenWindowEntry {
        std::string name;
        int group = 0;
    };
    // The open windows in the order they were opened.
    std::vector<OpenWindowEntry> OpenWindows() const;
    // The button at `path`: a window's class name, then child names ("GameOverWindow/Success/
    // btnNext"); a segment "#N" is the N-th child, counting from 0. Fails with a sentence when the
    // window is not open, the path leads nowhere, or the button is hidden or not interactable.
    engine::Result<engine::Button*> FindButton(std::string_view path) const;

private:
    friend class Singleton<WindowMgr>;
    WindowMgr() = default;

    // Names whose window could not be built; they are not tried again.
    std::set<std::string, std::less<>> m_unbuildable;
};

} // namespace game
