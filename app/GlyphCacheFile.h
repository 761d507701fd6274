#pragma once

#include <cstddef>
#include <filesystem>

namespace engine {
class TrueTypeFont;
} // namespace engine

namespace app {

// The lettering's rendered glyphs, kept in a file between launches so that a start draws its
// text without rendering it again. A file of other font files, of another version or damaged is
// passed over, and replaced once a run has rendered glyphs of its own.
class GlyphCacheFile {
public:
    // Gives a font that has rendered nothing the glyphs saved in `file`, when they are its own.
    // Safe on a worker thread.
    static void Fill(const std::filesystem::path& file, engine::TrueTypeFont& font);

    // Watches `font` from now on, which must outlive this.
    GlyphCacheFile(std::filesystem::path file, const engine::TrueTypeFont& font);
    // Writes the font's glyphs when it has rendered any since it was watched.
    void Save() const;

private:
    std::filesystem::path m_file;
    const engine::TrueTypeFont& m_font;
    std::size_t m_glyphsAtStart;
};

} // namespace app
