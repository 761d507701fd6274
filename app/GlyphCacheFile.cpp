/*
 * Carries a font's rendered glyphs over from one launch to the next. Fill has to run before a
 * GlyphCacheFile is made for the font, so that the count taken in the constructor includes the
 * restored glyphs and Save writes only when more have been added.
 */
#include "app/GlyphCacheFile.h"

#include <system_error>

#include "engine/backend/font/TrueTypeFont.h"
#include "engine/core/Log.h"
#include "engine/storage/SafeFile.h"

namespace app {

void GlyphCacheFile::Fill(const std::filesystem::path& file, engine::TrueTypeFont& font)
{
    // An error while looking counts as no file and does not throw.
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return;
    const auto bytes = engine::SafeFile::ReadBytes(file);
    if (!bytes || !font.RestoreGlyphs(*bytes))
        engine::Log::Info("The glyphs kept in {0} are not this font's or are damaged; they are rendered afresh",
                          file.string());
}

GlyphCacheFile::GlyphCacheFile(std::filesystem::path file, const engine::TrueTypeFont& font)
    : m_file(std::move(file)), m_font(font), m_glyphsAtStart(font.GlyphCount())
{
}

void GlyphCacheFile::Save() const
{
    if (m_font.GlyphCount() <= m_glyphsAtStart)
        return;
    if (const auto written = engine::SafeFile::WriteAtomically(m_file, m_font.SaveGlyphs()); !written)
        engine::Log::Warning("The rendered glyphs cannot be kept in {0}: {1}", m_file.string(), written.Error());
}

} // namespace app
