// make-icons: draws the program's desktop icon at the sizes a desktop asks for.
//
//   build/release/tools/icongen/make-icons packaging/icons
//
// Writes SIZE.png (RGBA, SIZE x SIZE) for SIZE 64, 128, 256 and 512 into the folder: a block of
// soap on a rounded tile, cut by a row of three blades. Each size is drawn afresh from the same
// shapes, so small icons stay sharp. The output is the same on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/backend/stb/StbImageCodec.h"
#include "engine/storage/SafeFile.h"
#include "tools/atlasgen/Raster.h"
#include "tools/atlasgen/Shapes.h"

namespace {

using namespace atlasgen;
using atlasgen::paints::Hex;

constexpr int kSizes[] = {64, 128, 256, 512};

// The icon in a 512-unit square, scaled to `size` pixels.
Raster Draw(int size)
{
    const float k = static_cast<float>(size) / 512.0f;
    const auto u = [k](float v) { return v * k; };
    Raster raster(size, size);
    // The tile: a road at dusk, light at the horizon.
    const Shape tile = shapes::RoundBox(u(256), u(256), u(232), u(232), u(96));
    raster.Glow(shapes::Moved(tile, 0, u(8)), Hex(0x000000, 0.35f), u(12));
    raster.Fill(tile, paints::Vertical(Hex(0x3b4b8f), Hex(0x17193a), u(24), u(488)));
    raster.Fill(shapes::Intersect(tile, shapes::Below(u(330))), paints::Vertical(Hex(0x5a6274), Hex(0x2c3140), u(330), u(488)));
    // The block of soap, with a highlight and the cut that the blades leave.
    const Shape soap = shapes::RoundBox(u(250), u(292), u(150), u(98), u(40));
    raster.Glow(shapes::Moved(soap, 0, u(14)), Hex(0x000000, 0.35f), u(16));
    raster.Fill(soap, paints::Vertical(Hex(0xffb3d1), Hex(0xe35d95), u(194), u(390)));
    raster.Fill(shapes::RoundBox(u(212), u(236), u(86), u(20), u(20)), Hex(0xffffff), 0.55f);
    raster.Fill(shapes::Intersect(soap, shapes::Below(u(330))), Hex(0x9e2a5c), 0.35f);
    // Three blades leaning forward, a bright edge on each.
    for (int i = 0; i < 3; ++i) {
        const float x = 150.0f + 100.0f * static_cast<float>(i);
        const Point top{u(x + 52), u(96)};
        const Point bottom{u(x - 14), u(344)};
        raster.Glow(shapes::Capsule(top, bottom, u(20)), Hex(0x000000, 0.3f), u(8));
        raster.Fill(shapes::Capsule(top, bottom, u(18)), paints::Horizontal(Hex(0xdfe6ee), Hex(0x8792a3), u(x - 30), u(x + 60)));
        raster.Fill(shapes::Capsule({top.x - u(8), top.y + u(6)}, {bottom.x - u(8), bottom.y}, u(4)), Hex(0xffffff), 0.9f);
    }
    return raster;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const engine::StbImageCodec codec;
    for (const int size : kSizes) {
        const auto png = codec.Encode(Draw(size).ToBitmap(), engine::ImageFormat::Png);
        const std::filesystem::path file = folder / (std::to_string(size) + ".png");
        const auto written = png ? engine::SafeFile::WriteAtomically(file, *png) : engine::Result<std::size_t>::Failure(png.Error());
        if (!written) {
            std::fprintf(stderr, "make-icons: cannot write %s: %s\n", file.c_str(), written.Error().c_str());
            return 1;
        }
    }
    return 0;
}
