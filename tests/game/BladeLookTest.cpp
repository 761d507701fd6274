/*
 * Checks the colours that a shop item gives to the blade row, and that each item in the shop table
 * has a look with a name of its own. The fixture builds a small row whose parts share one white
 * material; BladeLook::Apply then paints it by item number, and the tests compare colours and
 * material identity part by part. An item without a look must give an empty result, and applying
 * one must leave the bar unpainted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/BladeLook.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

// A row shaped like the template's: Blades (the bar) with blade children, the fixed blades under
// Knives, and a handle beside them, all sharing one material.
class BladeLookFixture : public ::testing::Test {
protected:
    // Parents come before children, because Child attaches each new object to one that already
    // exists. mesh and shared are ready for use here, since member initialisers run before the
    // constructor body.
    BladeLookFixture()
    {
        world.Services().Provide<engine::Resources>(std::make_unique<engine::Resources>(engine::Resources::DefaultRoots()));
        row = &engine::GameObject::Create("Player");
        bar = &Child("Blades", *row);
        blade = &Child("Blade0", *bar);
        secondBlade = &Child("Blade1", *bar);
        knives = &Child("Knives", *row);
        knife = &Child("Knife0", *knives);
        handle = &Child("Handle", *row);
    }

    engine::GameObject& Child(const char* name, engine::GameObject& parent)
    {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        o.AddComponent<engine::MeshRenderer>(mesh, shared);
        return o;
    }

    // Reads the material that the renderer holds at the time of the call, so after Apply it gives
    // the painted colour even though shared stays white.
    static engine::Color ColourOf(const engine::GameObject& o)
    {
        return o.GetComponent<engine::MeshRenderer>()->GetMaterial()->GetColor();
    }

    engine::World world;
    std::shared_ptr<const engine::Mesh> mesh = std::make_shared<const engine::Mesh>(engine::Primitives::Box({1, 1, 1}));
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
    engine::GameObject* row = nullptr;
    engine::GameObject* bar = nullptr;
    engine::GameObject* blade = nullptr;
    engine::GameObject* secondBlade = nullptr;
    engine::GameObject* knives = nullptr;
    engine::GameObject* knife = nullptr;
    engine::GameObject* handle = nullptr;
};

TEST_F(BladeLookFixture, EveryShopItemHasALookAndAName)
{
    std::istringstream table(testing_support::ReadFile(testing_support::SourceDir() / "content" / "refdata" / "shop.txt"));
    std::string line;
    std::getline(table, line);  // comments
    std::getline(table, line);  // field names
    std::set<std::string> names;
    int looks = 0;
    engine::LogCapture log;
    while (std::getline(table, line)) {
        if (line.empty())
            continue;
        // The item number is the text before the first tab. Blank lines are skipped beforehand
        // because std::stoi throws on an empty string.
        const int item = std::stoi(line.substr(0, line.find('\t')));
        EXPECT_TRUE(BladeLook::Of(item)) << item;
        const std::string name = BladeLook::Name(item);
        EXPECT_FALSE(name.empty()) << item;
        // insert reports false in second when the name is already in the set, which is how two
        // items with the same name are caught.
        EXPECT_TRUE(names.insert(name).second) << "two looks are called " << name;
        ++looks;
    }
    // The fixed count catches a table that is cut short or empty, where the loop would otherwise
    // pass without checking anything.
    EXPECT_EQ(looks, 12);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BladeLookFixture, AnItemWithoutALookHasNoName)
{
    engine::LogCapture log;
    EXPECT_EQ(BladeLook::Name(99), "");
    EXPECT_FALSE(BladeLook::Of(99));
}

TEST_F(BladeLookFixture, PaintsBarBladesAndFixedBladesWithMaterialsOfTheirOwn)
{
    const auto look = BladeLook::Of(2);
    // Stops the test here if there is no look, because the lines below dereference it.
    ASSERT_TRUE(look);
    BladeLook::Apply(*row, 2);
    EXPECT_EQ(ColourOf(*bar), look->bar);
    EXPECT_EQ(ColourOf(*blade), look->blade);
    EXPECT_EQ(ColourOf(*knife), look->blade);
    EXPECT_EQ(ColourOf(*knives), engine::Color::White());  // the holder is no blade
    EXPECT_EQ(ColourOf(*handle), engine::Color::White());  // not part of the look
    EXPECT_EQ(shared->GetColor(), engine::Color::White());  // the shared material is untouched
    // Blades that shared a material share the painted one: they still draw in one batch.
    const auto material = [](const engine::GameObject& o) { return o.GetComponent<engine::MeshRenderer>()->GetMaterial(); };
    // These lines compare the material objects, not their colours: both blades and the knife must
    // hold the same one, and the bar a different one.
    EXPECT_EQ(material(*blade), material(*secondBlade));
    EXPECT_EQ(material(*blade), material(*knife));
    EXPECT_NE(material(*blade), material(*bar));
}

TEST_F(BladeLookFixture, AnUnknownItemLeavesTheRowAsItWasWithAnErrorLine)
{
    // The capture must exist before Apply runs, so that the error line is recorded.
    engine::LogCapture log;
    BladeLook::Apply(*row, 999);
    EXPECT_EQ(ColourOf(*bar), engine::Color::White());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no usable look for item 999"));
}

} // namespace
} // namespace game
