/*
 * Drives one DebugOverlay in a world that has just a Screen service and looks at the objects it
 * puts there. The steps build on each other: nothing exists before the first Toggle, Update then
 * turns the figures into text, and later toggles hide and show the same root object.
 */
#include <gtest/gtest.h>

#include "app/DebugOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace app {
namespace {

// Nothing else in this test makes a canvas, so the one found is the overlay's; null until the
// overlay has built it.
engine::GameObject* OverlayRoot(engine::World& world)
{
    engine::Canvas* canvas = world.FindObjectOfType<engine::Canvas>(true);
    return canvas ? &canvas->GetGameObject() : nullptr;
}

TEST(DebugOverlay, ShowsTheFiguresOnATopCanvasAndHidesAgain)
{
    engine::World world;
    world.Services().Provide<engine::Screen>(std::make_unique<engine::Screen>());
    DebugOverlay overlay(world);
    overlay.Update({});
    EXPECT_EQ(OverlayRoot(world), nullptr);  // nothing is built before it is first shown

    overlay.Toggle();
    DebugOverlay::Figures figures;
    figures.drawCalls3d = 11;
    figures.drawCallsUi = 3;
    figures.instances = 2000;
    figures.physicsBodies = 57;
    overlay.Update(figures);
    engine::GameObject* root = OverlayRoot(world);
    ASSERT_NE(root, nullptr);
    const engine::Text* text = world.FindObjectOfType<engine::Text>();
    ASSERT_NE(text, nullptr);
    // The total is the sum of both counts: 11 + 3 = 14.
    EXPECT_NE(text->GetText().find("draw calls 14 (3D 11, UI 3)"), std::string::npos) << text->GetText();
    EXPECT_NE(text->GetText().find("2000 objects drawn"), std::string::npos);
    EXPECT_NE(text->GetText().find("57 physics bodies"), std::string::npos);
    EXPECT_NE(text->GetText().find(" ms ("), std::string::npos);
    EXPECT_GT(root->GetComponent<engine::Canvas>()->SortingOrder(), 1000);
    // It must not swallow presses meant for the game beneath it.
    engine::UiEventSystem events;
    EXPECT_EQ(events.Raycast(world, {40, 30}), nullptr);

    // A negative body count means that there is no physics to report.
    figures.physicsBodies = -1;
    overlay.Update(figures);
    EXPECT_NE(text->GetText().find("no physics"), std::string::npos);

    // Hiding deactivates the root but keeps it, so `root` stays valid for the checks after the
    // next Toggle.
    overlay.Toggle();
    EXPECT_FALSE(overlay.Visible());
    EXPECT_FALSE(root->ActiveSelf());
    overlay.Toggle();
    EXPECT_TRUE(root->ActiveSelf());
}

} // namespace
} // namespace app
