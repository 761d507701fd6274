/*
 * Checks the sprite atlases in the content folder against the names the game lists in code, using
 * the real files and the real image decoder. One test compares the list of atlases with the
 * folder, one loads each listed sprite the way the game does, and one opens each atlas to compare
 * its picture with its description. The fixture sets up the world with the services that loading
 * needs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/stb/StbImageCodec.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/SpriteNames.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path Content() { return testing_support::SourceDir() / "content"; }

// The built-in resources, read as the game reads them.
class AtlasContent : public ::testing::Test {
protected:
    // The image codec is provided first because the resources are built with a pointer to it. The
    // world takes over both services, and the fixture keeps only a plain pointer to the resources.
    AtlasContent()
    {
        const auto& codec = world.Services().Provide<engine::ImageCodec>(std::make_unique<engine::StbImageCodec>());
        resources = &world.Services().Provide<engine::Resources>(
            std::make_unique<engine::Resources>(std::vector<fs::path>{Content()}, &codec));
    }

    // The names are the stems of the .json files, so a picture without a description is not
    // counted. A directory is read in no fixed order, hence the sort.
    std::vector<std::string> Atlases() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Content() / "Atlas"))
            if (entry.path().extension() == ".json")
                names.push_back(entry.path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    engine::World world;
    engine::Resources* resources = nullptr;
};

// The window reads the listed atlases ahead; one left off the list would be read in the first
// frame instead.
TEST_F(AtlasContent, TheListOfAtlasesIsTheAtlasFolder)
{
    // Sorting a copy leaves the shared list alone and makes its order irrelevant. A name listed
    // twice still fails, because the lengths then differ.
    std::vector<std::string> listed(SpriteNames::Atlases.begin(), SpriteNames::Atlases.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, Atlases());
}

TEST_F(AtlasContent, EveryPromisedSpriteLoadsFromItsAtlas)
{
    engine::LogCapture log;
    for (const auto& [atlas, name] : SpriteNames::All) {
        SCOPED_TRACE(std::string(atlas) + "/" + std::string(name));
        const engine::SpritePtr sprite = LocalAssetMgr::Instance().Load_UISprite(std::string(atlas), std::string(name));
        // A missing sprite ends the whole test here, since the lines below read through the
        // pointer.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture, "Atlas/" + std::string(atlas));
        EXPECT_GT(sprite->pixelSize.x, 0);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A rectangle in whole pixels whose right and bottom edges are exclusive. Sprites that only touch
// do not overlap: with x 0, w 10 beside x 10, the test 10 < 0 + 10 is false.
struct Rect {
    int x, y, w, h;
    bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

TEST_F(AtlasContent, EveryAtlasImageDecodesAndHoldsItsSprites)
{
    const engine::StbImageCodec codec;
    const auto atlases = Atlases();
    ASSERT_FALSE(atlases.empty());
    for (const std::string& name : atlases) {
        SCOPED_TRACE(name);
        const fs::path png = Content() / "Atlas" / (name + ".png");
        ASSERT_TRUE(fs::exists(png));
        EXPECT_LT(fs::file_size(png), 1'000'000u);
        const std::string bytes = testing_support::ReadFile(png);
        const auto image = codec.Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(image.Ok()) << image.Error();
        EXPECT_LE(image->Width(), 1024);
        EXPECT_LE(image->Height(), 1024);

        // A new capture for each atlas, so an error logged while loading is reported under the
        // atlas that caused it.
        engine::LogCapture log;
        const auto description = resources->Load<engine::Template>("Atlas/" + name);
        ASSERT_NE(description, nullptr);
        const auto atlas = engine::SpriteAtlas::FromTemplate(*description);
        ASSERT_TRUE(atlas.Ok()) << atlas.Error();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        // Sprite positions are given in pixels of the described size, so a picture of another size
        // would make them point at the wrong places.
        EXPECT_EQ(atlas->TextureSize(), engine::Vector2(static_cast<float>(image->Width()), static_cast<float>(image->Height())));

        std::vector<Rect> placed;
        for (const std::string& spriteName : atlas->Names()) {
            SCOPED_TRACE(spriteName);
            const engine::SpritePtr sprite = atlas->Find(spriteName);
            const Rect r{static_cast<int>(sprite->pixelPosition.x), static_cast<int>(sprite->pixelPosition.y),
                         static_cast<int>(sprite->pixelSize.x), static_cast<int>(sprite->pixelSize.y)};
            // Comparing only with the sprites placed so far still covers each pair once.
            for (const Rect& other : placed)
                EXPECT_FALSE(r.Overlaps(other));
            placed.push_back(r);
            int visible = 0;
            // A pixel counts as visible when its low byte is not zero.
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    visible += (image->PixelAt(x, y) & 0xFF) > 0 ? 1 : 0;
            // More than a tenth must be visible: a 20 by 20 sprite needs at least 41 of its 400
            // pixels. Below 10 pixels in all the division gives 0, so one visible pixel is enough.
            EXPECT_GT(visible, r.w * r.h / 10) << "the sprite is (nearly) empty";
        }
    }
}

} // namespace
} // namespace game
