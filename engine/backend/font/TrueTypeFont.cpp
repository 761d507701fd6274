#include "engine/backend/font/TrueTypeFont.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kRasterSize = 48.0f;  // em size of the pictures in the atlas
constexpr int kPadding = 5;           // texels of distance field around each picture
constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;

} // namespace

struct TrueTypeFont::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float rasterScale = 0;  // font units to atlas texels
    int ascent = 0, descent = 0, lineGap = 0;
};

TrueTypeFont::TrueTypeFont(PrivateTag, std::string atlasName) : m_atlasName(std::move(atlasName))
{
    m_atlas.width = kAtlasWidth;
    m_atlas.height = 512;
    m_atlas.texels.assign(static_cast<std::size_t>(m_atlas.width * m_atlas.height), 0);
    m_atlas.signedDistance = true;
}

TrueTypeFont::~TrueTypeFont() = default;

Result<std::unique_ptr<TrueTypeFont>> TrueTypeFont::Load(const std::vector<std::filesystem::path>& files,
                                                         std::string atlasName)
{
    auto font = std::make_unique<TrueTypeFont>(PrivateTag{}, std::move(atlasName));
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        auto face = std::make_unique<Face>();
        face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            Log::Error("Font file {0} cannot be read as a TrueType font", file.string());
            continue;
        }
        face->rasterScale = stbtt_ScaleForMappingEmToPixels(&face->info, kRasterSize);
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        font->m_faces.push_back(std::move(face));
    }
    if (font->m_faces.empty())
        return Result<std::unique_ptr<TrueTypeFont>>::Failure("no readable font file");
    return font;
}

float TrueTypeFont::Ascent(float size) const
{
    const Face& f = *m_faces.front();
    return static_cast<float>(f.ascent) * f.rasterScale * size / kRasterSize;
}

float TrueTypeFont::LineHeight(float size) const
{
    const Face& f = *m_faces.front();
    return static_cast<float>(f.ascent - f.descent + f.lineGap) * f.rasterScale * size / kRasterSize;
}

Glyph TrueTypeFont::GetGlyph(char32_t codepoint, float size)
{
    auto it = m_cache.find(codepoint);
    if (it == m_cache.end())
        it = m_cache.emplace(codepoint, Render(codepoint)).first;
    const Cached& c = it->second;
    const float k = size / kRasterSize;
    return {c.present, c.advance * k, c.bearing * k, c.size * k, c.uvMin, c.uvMax};
}

bool TrueTypeFont::Reserve(int width, int height, int& x, int& y)
{
    if (width > m_atlas.width)
        return false;
    if (m_shelfX + width > m_atlas.width) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    while (m_shelfY + height > m_atlas.height) {
        if (m_atlas.height * 2 > kMaxAtlasHeight)
            return false;
        m_atlas.height *= 2;
        m_atlas.texels.resize(static_cast<std::size_t>(m_atlas.width * m_atlas.height), 0);
        // Texture coordinates are fractions of the height: rescale those handed out so far.
        for (auto& [cp, cached] : m_cache) {
            cached.uvMin.y *= 0.5f;
            cached.uvMax.y *= 0.5f;
        }
    }
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += width + 1;
    m_shelfHeight = std::max(m_shelfHeight, height + 1);
    return true;
}

TrueTypeFont::Cached TrueTypeFont::Render(char32_t codepoint)
{
    for (const auto& face : m_faces) {
        const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint));
        if (index == 0)
            continue;
        Cached c;
        c.present = true;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&face->info, index, &advance, &lsb);
        // Faces differ in units per em: bring each to the main face's raster size.
        c.advance = static_cast<float>(advance) * face->rasterScale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&face->info, face->rasterScale, index, kPadding, kOnEdge,
                                               kDistanceScale, &w, &h, &xoff, &yoff);
        if (!sdf)
            return c;  // a blank: it only advances
        int x = 0, y = 0;
        if (Reserve(w, h, x, y)) {
            for (int row = 0; row < h; ++row)
                std::copy_n(sdf + row * w, w,
                            m_atlas.texels.begin() + static_cast<std::ptrdiff_t>((y + row) * m_atlas.width + x));
            ++m_atlas.version;
            c.bearing = {static_cast<float>(xoff), static_cast<float>(yoff)};
            c.size = {static_cast<float>(w), static_cast<float>(h)};
            const float aw = static_cast<float>(m_atlas.width), ah = static_cast<float>(m_atlas.height);
            c.uvMin = {static_cast<float>(x) / aw, static_cast<float>(y) / ah};
            c.uvMax = {static_cast<float>(x + w) / aw, static_cast<float>(y + h) / ah};
        } else {
            Log::Error("The glyph atlas of {0} is full; U+{1:04X} is not drawn", m_atlasName,
                       static_cast<unsigned>(codepoint));
        }
        stbtt_FreeSDF(sdf, nullptr);
        return c;
    }
    return {};
}

} // namespace engine
