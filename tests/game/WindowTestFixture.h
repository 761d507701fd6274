#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/UiFrameworkComponents.h"
#include "game/ui/WindowMgr.h"
#include "tests/TestSupport.h"
#include "tests/game/UiTestReaders.h"

namespace window_test {

inline game::WindowMgr& Mgr() { return game::WindowMgr::Instance(); }

// What the probe windows did, in order: "ProbeA.OnPreOpen", ...
inline std::vector<std::string>& Steps()
{
    static std::vector<std::string> steps;
    return steps;
}

// A window that records each step the framework runs on it.
template <class Self>
class ProbeWindow : public game::BaseWindowWrapper<Self> {
public:
    // Whether the window was shown when OnPreOpen ran.
    bool shownAtPreOpen = false;

protected:
    void Note(const char* step) { Steps().push_back(this->WindowName() + "." + step); }
    void InitCtrl() override { Note("InitCtrl"); }
    void OnPreOpen() override
    {
        shownAtPreOpen = this->GetGameObject().ActiveSelf();
        Note("OnPreOpen");
    }
    void OnOpen() override { Note("OnOpen"); }
    void OnPreClose() override { Note("OnPreClose"); }
    void OnClose() override
    {
        Note("OnClose");
        game::BaseWindow::OnClose();
    }
    void InitMsg() override { Note("InitMsg"); }
    void ClearMsg() override { Note("ClearMsg"); }
};

class ProbeA : public ProbeWindow<ProbeA> {};
class ProbeB : public ProbeWindow<ProbeB> {};
class ProbeC : public ProbeWindow<ProbeC> {};

// A World with the built-in resources behind a temporary folder of test templates, the window
// components registered and the default user-interface root in place.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Steps().clear();
        testing_support::RegisterUiTestReaders();
        game::RegisterUiFrameworkComponents();
        engine::ComponentRegistry::Register<ProbeA>("ProbeA");
        engine::ComponentRegistry::Register<ProbeB>("ProbeB");
        engine::ComponentRegistry::Register<ProbeC>("ProbeC");
        m_world.Services().Provide<engine::Resources>(
            std::make_unique<engine::Resources>(engine::Resources::DefaultRoots(m_folder.Path())));
        game::UIRootTwoD::CreateDefault();
    }

    // Writes the template "ui/Win_<name>" with a root carrying the window class `name` and the
    // window settings `info` (JSON object text), and one child "content".
    void WriteWindow(const std::string& name, const std::string& info) const
    {
        m_folder.Write("ui/Win_" + name + ".json",
                       R"({"name": "W", "components": [{"type": "WindowInfo", "fields": )" + info +
                           R"(}, {"type": ")" + name + R"("}], "children": [{"name": "content"}]})");
    }

    void Tick(int frames)
    {
        for (int i = 0; i < frames; ++i)
            m_world.Tick();
    }

    static float AlphaOf(game::BaseWindow& window) { return window.GetCanvasGroup()->Alpha(); }

    engine::World m_world;
    testing_support::TempFolder m_folder;
};

} // namespace window_test
