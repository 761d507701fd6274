#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "tools/atlasgen/Raster.h"

namespace atlasgen {

// One sprite the generator draws: where it goes, its native size, how it is painted (into a
// raster of exactly that size) and, for a sprite drawn sliced, the border that must not stretch.
struct SpriteSpec {
    std::string atlas;
    std::string name;
    int width;
    int height;
    std::function<void(Raster&)> paint;
    engine::SpriteBorder border{};
};

// Every sprite of the built-in atlases, in a fixed order.
std::vector<SpriteSpec> SpriteCatalogue();

} // namespace atlasgen
