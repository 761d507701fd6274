#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/font/FontLocator.h"
#include "engine/backend/font/TrueTypeFont.h"
#include "engine/platform/Screen.h"
#include "game/core/CoDelegator.h"
#include "game/progression/CurrencyMgr.h"
#include "game/refdata/FolderTableSource.h"
#include "game/refdata/RefDataMgr.h"
#include "game/services/UiTemplateFields.h"
#include "game/ui/Lettering.h"
#include "game/ui/LoadingWindow.h"
#include "tests/game/ProgressionWindowFixture.h"

namespace window_test {

// The game's windows as the player meets them: the shipped templates and field readers, the
// game's own tables and lettering, and a screen of a given size. SetUpAt does the set-up.
class WindowSceneFixture : public ProgressionWindowFixture {
protected:
    void SetUpAt(int width, int height)
    {
        ProgressionWindowFixture::SetUp();
        game::RegisterUiComponents();
        if (auto font = engine::TrueTypeFont::Load(engine::LocateFonts(game::kLetteringFaces)))
            m_world.Services().Provide<engine::Font>(std::move(*font));
        m_world.Services().Provide<engine::Screen>(std::make_unique<engine::Screen>()).SetSize(width, height);
        // Our own tables, so that the lists are as long as the game makes them.
        game::RefDataMgr::pendings = 0;
        game::RefDataMgr::Instance().SetTableSource(
            game::FolderTableSource(testing_support::SourceDir() / "content" / "refdata"));
        game::CoDelegator::Coroutine(game::RefDataMgr::Instance().Init());
        ASSERT_EQ(game::RefSign::cacheMap.Size(), 7u);
        ASSERT_FALSE(game::RefShop::cacheMap.Empty());
        StartManagers();
    }
    void TearDown() override
    {
        game::RefDataMgr::Instance().SetTableSource(nullptr);
        ProgressionWindowFixture::TearDown();
    }

public:
    // Clicks a control that must be there; a missing one fails the case.
    void Click(const std::string& path) { ASSERT_TRUE(ClickPath(path)); }
    void Settle() { Tick(60); }  // every open animation has ended
    void Switch(game::GameState state) { Flow().SwitchState(state); }
    void Won(bool won) { EndRun(won, 100, 180); }
};

// One way a window is shown in the game, with the content it has there.
struct WindowScene {
    const char* name;
    std::function<void(WindowSceneFixture&)> open;
};

inline const std::array<WindowScene, 11> kWindowScenes{{
    {"Loading", [](WindowSceneFixture&) { game::WindowMgr::Instance().OpenWindow<game::LoadingWindow>(); }},
    {"Main", [](WindowSceneFixture& f) { f.Switch(game::GameState::Main); }},
    {"Battle", [](WindowSceneFixture& f) { f.Switch(game::GameState::Battle); }},
    {"LevelComplete", [](WindowSceneFixture& f) { f.Won(true); }},
    {"LevelFailed", [](WindowSceneFixture& f) { f.Won(false); }},
    {"Pause",
     [](WindowSceneFixture& f) {
         f.Switch(game::GameState::Battle);
         f.Click("BattleWindow/btnPause");
     }},
    {"Setting",
     [](WindowSceneFixture& f) {
         f.Switch(game::GameState::Main);
         f.Click("MainWindow/btnSetting");
     }},
    {"Shop",
     [](WindowSceneFixture& f) {
         f.Switch(game::GameState::Main);
         f.Click("MainWindow/btnShop");
     }},
    // A look bought with gold, with the gold to buy it: both buttons of the panel are shown.
    {"ShopInfo",
     [](WindowSceneFixture& f) {
         game::CurrencyMgr::Instance().SetGold(100000);
         f.Switch(game::GameState::Main);
         f.Click("MainWindow/btnShop");
         f.Settle();
         f.Click("ShopWindow/Panel/items/#3/btnInfo");
     }},
    // A look the player cannot afford yet: the progress is marked up red.
    {"ShopInfoShort",
     [](WindowSceneFixture& f) {
         game::CurrencyMgr::Instance().SetGold(120);
         f.Switch(game::GameState::Main);
         f.Click("MainWindow/btnShop");
         f.Settle();
         f.Click("ShopWindow/Panel/items/#4/btnInfo");
     }},
    // Two days collected, the third to collect today, four locked: every look of a day.
    {"SignIn",
     [](WindowSceneFixture& f) {
         game::LocalSave::SetSignInDay(2);
         game::LocalSave::SetLastSignedTime("2027-03-04 00:00:00");
         game::SignMgr::Instance().Init();
         f.Switch(game::GameState::Main);
         f.Click("MainWindow/btnSign");
     }},
}};

} // namespace window_test
