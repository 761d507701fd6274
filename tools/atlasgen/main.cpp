// make-atlases: draws the game's user-interface sprites and packs them into atlases.
//
//   build/debug/tools/atlasgen/make-atlases content/Atlas
//
// For each atlas NAME it writes two files into the folder:
//   NAME.png   the atlas image, RGBA, at most 1024 x 1024 (the smallest of 512 x 512, 1024 x 512
//              and 1024 x 1024 that holds every sprite);
//   NAME.json  its description, loaded as the resource "Atlas/NAME" (see engine::SpriteAtlas):
//              {"name": "NAME", "components": [{"type": "SpriteAtlas", "fields": {
//                "size": [width, height],
//                "sprites": {"btn_primary": [x, y, width, height, left, top, right, bottom], ...}}}]}
//              with each sprite's rectangle in whole pixels, origin at the image's top-left,
//              and for a sprite drawn sliced the border that keeps its size.
// Every sprite keeps a 2-pixel border of its own edge pixels around it, so filtering never
// picks up a neighbour. The sprites are those of game::SpriteNames; the program fails when one
// of them has no drawing. The output is the same on every run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/stb/StbImageCodec.h"
#include "engine/storage/SafeFile.h"
#include "game/services/SpriteNames.h"
#include "tools/atlasgen/SkylinePacker.h"
#include "tools/atlasgen/SpriteCatalogue.h"

namespace {

using atlasgen::SpriteSpec;

constexpr int kPad = 2;

struct Placed {
    const SpriteSpec* spec;
    int x;
    int y;
};

struct Packed {
    int width = 0;
    int height = 0;
    std::vector<Placed> sprites;
};

// The smallest atlas size that holds every sprite, or nothing.
std::optional<Packed> Pack(std::vector<const SpriteSpec*> sprites)
{
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteSpec* a, const SpriteSpec* b) {
        return a->height != b->height ? a->height > b->height : a->width > b->width;
    });
    constexpr std::pair<int, int> kSizes[] = {{512, 512}, {1024, 512}, {1024, 1024}};
    for (const auto& [w, h] : kSizes) {
        atlasgen::SkylinePacker packer(w, h);
        Packed packed{w, h, {}};
        bool fits = true;
        for (const SpriteSpec* s : sprites) {
            const auto place = packer.Insert(s->width + 2 * kPad, s->height + 2 * kPad);
            if (!place) {
                fits = false;
                break;
            }
            packed.sprites.push_back({s, place->x + kPad, place->y + kPad});
        }
        if (fits)
            return packed;
    }
    return std::nullopt;
}

std::string Description(const std::string& atlas, const Packed& packed, const std::vector<const SpriteSpec*>& order)
{
    std::map<const SpriteSpec*, const Placed*> where;
    for (const Placed& p : packed.sprites)
        where[p.spec] = &p;
    std::string out = "{\"name\": \"" + atlas + "\", \"components\": [{\"type\": \"SpriteAtlas\", \"fields\": {\n";
    out += "  \"size\": [" + std::to_string(packed.width) + ", " + std::to_string(packed.height) + "],\n";
    out += "  \"sprites\": {\n";
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Placed& p = *where.at(order[i]);
        out += "    \"" + p.spec->name + "\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
               std::to_string(p.spec->width) + ", " + std::to_string(p.spec->height);
        if (const engine::SpriteBorder& b = p.spec->border; b.Any())
            for (const float edge : {b.left, b.top, b.right, b.bottom})
                out += ", " + std::to_string(static_cast<int>(edge));
        out += "]";
        out += i + 1 < order.size() ? ",\n" : "\n";
    }
    out += "  }}}]}\n";
    return out;
}

bool WriteAtlas(const std::filesystem::path& folder, const std::string& atlas, const std::vector<const SpriteSpec*>& sprites)
{
    const auto packed = Pack(sprites);
    if (!packed) {
        std::fprintf(stderr, "error: the sprites of atlas '%s' do not fit 1024 x 1024\n", atlas.c_str());
        return false;
    }
    atlasgen::Raster image(packed->width, packed->height);
    for (const Placed& p : packed->sprites) {
        atlasgen::Raster sprite(p.spec->width, p.spec->height);
        p.spec->paint(sprite);
        image.Blit(sprite, p.x, p.y);
        image.Extrude(p.x, p.y, p.spec->width, p.spec->height, kPad);
    }
    const engine::StbImageCodec codec;
    const auto png = codec.Encode(image.ToBitmap(), engine::ImageFormat::Png);
    if (!png) {
        std::fprintf(stderr, "error: %s\n", png.Error().c_str());
        return false;
    }
    const auto wrotePng = engine::SafeFile::WriteAtomically(folder / (atlas + ".png"), std::span(*png));
    const auto wroteJson = engine::SafeFile::WriteAtomically(folder / (atlas + ".json"), Description(atlas, *packed, sprites));
    if (!wrotePng || !wroteJson) {
        std::fprintf(stderr, "error: %s\n", (!wrotePng ? wrotePng.Error() : wroteJson.Error()).c_str());
        return false;
    }
    std::printf("%s: %d x %d, %zu sprites, %zu bytes\n", atlas.c_str(), packed->width, packed->height, sprites.size(),
                png->size());
    return true;
}

// Whether every sprite the game names has a drawing.
bool CoversTheNames(const std::vector<SpriteSpec>& catalogue)
{
    std::set<std::pair<std::string, std::string>> drawn;
    for (const SpriteSpec& s : catalogue)
        drawn.emplace(s.atlas, s.name);
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const auto& e : game::SpriteNames::All)
        wanted.emplace_back(std::string(e.atlas), std::string(e.name));
    bool ok = true;
    for (const auto& w : wanted)
        if (!drawn.contains(w)) {
            std::fprintf(stderr, "error: no drawing for sprite %s/%s\n", w.first.c_str(), w.second.c_str());
            ok = false;
        }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-atlases OUTPUT-FOLDER   (the game's is content/Atlas)\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::vector<SpriteSpec> catalogue = atlasgen::SpriteCatalogue();
    if (!CoversTheNames(catalogue))
        return 1;
    std::map<std::string, std::vector<const SpriteSpec*>> atlases;
    for (const SpriteSpec& s : catalogue)
        atlases[s.atlas].push_back(&s);
    for (const auto& [atlas, sprites] : atlases)
        if (!WriteAtlas(folder, atlas, sprites))
            return 1;
    return 0;
}
