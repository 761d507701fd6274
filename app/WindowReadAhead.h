#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/BackgroundTask.h"
#include "engine/resources/Asset.h"

namespace engine {
class TrueTypeFont;
class World;
} // namespace engine

namespace app {

// What the first frame in a window needs and no GL context does: the lettering's font with the
// glyphs kept from earlier launches (in `glyphFile`, see GlyphCacheFile) and the sprite atlases'
// images, read and decoded on worker threads while the window opens (most of that is the graphics
// driver loading, a wait). Meanwhile the world's resources must not change.
class WindowReadAhead {
public:
    WindowReadAhead(engine::World& world, std::optional<std::filesystem::path> glyphFile);

    // Waits for the work, then gives the world the font (or warns that text is drawn as boxes)
    // and puts the images into its resources. An image that could not be read is left to the
    // first load of it, which says why. Returns the font, or nullptr.
    engine::TrueTypeFont* Finish(engine::World& world);

private:
    using Image = std::pair<std::string, engine::BackgroundTask<std::shared_ptr<const engine::Asset>>>;

    engine::BackgroundTask<std::unique_ptr<engine::TrueTypeFont>> m_font;
    std::vector<Image> m_images;
};

} // namespace app
